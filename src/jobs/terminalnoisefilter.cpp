#include "jobs/terminalnoisefilter.h"

#include "jobs/needlescanner.h"
#include "model/coreguard.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace tessarine::TerminalNoiseFilter {

bool shouldSuppress(QStringView line)
{
    static const NeedleScanner noise({
            u"multiprocessing/resource_tracker.py"_s,
            u"multiprocessing\\resource_tracker.py"_s,
            u"resource_tracker.py:"_s,
            u"resource_tracker: there appear to be"_s,
            u"leaked semaphore objects to clean up at shutdown"_s,
            u"warnings.warn('resource_tracker:"_s,
    });
    // Five noise texts hold "_" and the sixth a "k" (or a Kelvin sign, which lower-cases to
    // one): lines with none of these, nearly all of them, need no closer look.
    // The loop has no early exit, so that the compiler can vectorise it.
    const char16_t *data = reinterpret_cast<const char16_t *>(line.data());
    const qsizetype size = line.size();
    unsigned hits = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        hits |= (c == u'_') | ((c | 0x20) == u'k') | (c == 0x212a);
    }
    return hits != 0 && noise.containsAnyFolded(line);
}

} // namespace tessarine::TerminalNoiseFilter
