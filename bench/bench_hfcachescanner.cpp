// The model and dataset pickers list the local Hugging Face cache; large caches hold about a
// thousand repositories. The scan runs off the main thread and should stay under 50 ms.
#include "shortmode.h"

#include "model/numbertext.h"
#include "services/hfcachescanner.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QTemporaryDir &cache()
{
    static const QTemporaryDir root = [] {
        QTemporaryDir dir;
        for (int i = 0; i < 1000; ++i) {
            const QString kind = i % 4 == 0 ? u"datasets"_s : u"models"_s;
            QDir().mkpath(dir.filePath(kind + u"--org-"_s + NumberText::integer(qint64(i % 37))
                                       + u"--repo-"_s + NumberText::integer(qint64(i))
                                       + u"/snapshots"_s));
        }
        QDir().mkpath(dir.filePath(u".locks"_s));
        return dir;
    }();
    return root;
}

void scan1000Entries(benchmark::State &state)
{
    const QString root = cache().path();
    for (auto _ : state) {
        const auto result = HFCacheScanner::scan(root);
        if (result.models.size() + result.datasets.size() != 1000)
            state.SkipWithError("fixture not read back");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(scan1000Entries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ShortMode::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return ShortMode::run();
}
