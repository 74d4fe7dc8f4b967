#pragma once

#include <array>

namespace tessarine {

// The four kinds of job, one runner each.
enum class JobKind { training, synthetic, hfUpload, package };

inline constexpr std::array allJobKinds{JobKind::training, JobKind::synthetic, JobKind::hfUpload,
                                        JobKind::package};

} // namespace tessarine
