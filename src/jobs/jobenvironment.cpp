/*
 * Builds the environment a job's process gets from a copy of the application's own.
 * JobEnvironment::build() sets the Python variables first, has the two helpers settle the warning
 * filter and the Hub token, and writes the caller's entries last.
 */
#include "jobs/jobenvironment.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString PythonWarningFilter::merging(const QString &filter, const std::optional<QString> &existing)
{
    if (!existing || existing->isEmpty())
        return filter;
    // Pieces are compared whole and untrimmed, so a longer filter that merely contains this one
    // does not count.
    const QStringList pieces = existing->split(u',', Qt::SkipEmptyParts);
    if (pieces.contains(filter))
        return *existing;
    // At the end, because Python lets the last matching filter decide: "default" becomes
    // "default,ignore:resource_tracker:UserWarning".
    return *existing + u',' + filter;
}

void HuggingFaceEnvironment::apply(const std::optional<QString> &token,
                                   QProcessEnvironment &environment)
{
    const QString trimmed = token.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        // Without the removal, a token inherited from the base environment would still reach the
        // job.
        environment.remove(u"HF_TOKEN"_s);
        environment.remove(u"HUGGING_FACE_HUB_TOKEN"_s);
        return;
    }
    environment.insert(u"HF_TOKEN"_s, trimmed);
    environment.insert(u"HUGGING_FACE_HUB_TOKEN"_s, trimmed);
}

QProcessEnvironment JobEnvironment::build(const QProcessEnvironment &base,
                                          const QString &packagePath,
                                          const std::optional<QString> &huggingFaceToken,
                                          const QMap<QString, QString> &extra)
{
    QProcessEnvironment environment = base;
    const QString pythonPath = u"PYTHONPATH"_s;
    // In front, so the package wins over a module of the same name on an inherited path.
    environment.insert(pythonPath, environment.contains(pythonPath)
                                           ? packagePath + u':' + environment.value(pythonPath)
                                           : packagePath);
    // Python otherwise holds back output to a pipe in blocks, and progress would show late.
    environment.insert(u"PYTHONUNBUFFERED"_s, u"1"_s);
    const QString warnings = u"PYTHONWARNINGS"_s;
    const std::optional<QString> inherited = environment.contains(warnings)
                                                     ? std::optional<QString>(
                                                             environment.value(warnings))
                                                     : std::nullopt;
    environment.insert(warnings,
                       PythonWarningFilter::merging(u"ignore:resource_tracker:UserWarning"_s,
                                                    inherited));
    HuggingFaceEnvironment::apply(huggingFaceToken, environment);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

} // namespace tessarine
