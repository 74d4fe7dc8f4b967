#include "jobs/terminalnoisefilter.h"

#include "jobs/scan/asciiscan.h"
#include "jobs/scan/needlescanner.h"
#include "model/coreguard.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace tessarine::TerminalNoiseFilter {

const QStringList &noiseTexts()
{
    static const QStringList texts{
            u"multiprocessing/resource_tracker.py"_s,
            u"multiprocessing\\resource_tracker.py"_s,
            u"resource_tracker.py:"_s,
            u"resource_tracker: there appear to be"_s,
            u"leaked semaphore objects to clean up at shutdown"_s,
            u"warnings.warn('resource_tracker:"_s,
    };
    return texts;
}

bool holdsNoiseText(QStringView line)
{
    static const NeedleScanner noise(noiseTexts());
    return noise.containsAnyFolded(line);
}

bool shouldSuppress(QStringView line)
{
    // Five noise texts hold "_t" of "resource_tracker", and the sixth "ph" of "semaphore": lines
    // with neither pair, nearly all of them, need no closer look. No other character lower-cases
    // to "t", "p" or "h".
    return AsciiScan::containsEitherPair(line, u'_', u't', u'p', u'h') && holdsNoiseText(line);
}

} // namespace tessarine::TerminalNoiseFilter
