#pragma once

namespace tessarine {

// The four kinds of job, one runner each.
enum class JobKind { training, synthetic, hfUpload, package };

} // namespace tessarine
