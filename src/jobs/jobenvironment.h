#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace tessarine {

namespace PythonWarningFilter {
// The PYTHONWARNINGS value with `filter` added: the filter alone for no or an empty value, the
// value unchanged when one of its comma-separated pieces is the filter exactly, else the value,
// "," and the filter.
QString merging(const QString &filter, const std::optional<QString> &existing);
} // namespace PythonWarningFilter

namespace HuggingFaceEnvironment {
// Sets HF_TOKEN and HUGGING_FACE_HUB_TOKEN to the trimmed token, or removes both (also inherited
// ones) when the token is missing or blank.
void apply(const std::optional<QString> &token, QProcessEnvironment &environment);
} // namespace HuggingFaceEnvironment

namespace JobEnvironment {
// The environment of a job: `base` (the application's own) with the package first on PYTHONPATH,
// unbuffered output, the resource-tracker warning silenced, the Hub token variables set or
// removed, and then every entry of `extra` over all of that.
QProcessEnvironment build(const QProcessEnvironment &base, const QString &packagePath,
                          const std::optional<QString> &huggingFaceToken,
                          const QMap<QString, QString> &extra = {});
} // namespace JobEnvironment

} // namespace tessarine
