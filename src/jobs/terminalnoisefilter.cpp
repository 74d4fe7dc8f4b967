#include "jobs/terminalnoisefilter.h"

#include "model/coreguard.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace tessarine::TerminalNoiseFilter {

bool shouldSuppress(QStringView line)
{
    static constexpr QStringView noise[] = {
            u"multiprocessing/resource_tracker.py",
            u"multiprocessing\\resource_tracker.py",
            u"resource_tracker.py:",
            u"resource_tracker: there appear to be",
            u"leaked semaphore objects to clean up at shutdown",
            u"warnings.warn('resource_tracker:",
    };
    // Every noise text but one names the resource tracker; most lines have neither word, and
    // this keeps the per-line cost to two scans on the hot output path.
    const bool mentionsTracker = line.contains(u"resource_tracker", Qt::CaseInsensitive);
    const bool mentionsSemaphore = line.contains(u"leaked semaphore", Qt::CaseInsensitive);
    if (!mentionsTracker && !mentionsSemaphore)
        return false;
    const QString lowered = line.toString().toLower();
    for (QStringView text : noise) {
        if (lowered.contains(text))
            return true;
    }
    return false;
}

} // namespace tessarine::TerminalNoiseFilter
