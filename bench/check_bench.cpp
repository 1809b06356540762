// The working-time check of a full week (30 members, all 896 times set): what the main window's
// status line costs when the roster changed.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calc/work_rules.h"
#include "core/data_files.h"

namespace {

void BM_CheckWeekFull(benchmark::State& state) {
    QTemporaryDir dir;
    hm::Session s{hm::ProgramFolder(dir.path())};
    QDir().mkpath(dir.path() + "/data");
    const QDir src(QStringLiteral(HM_TEST_DATA) + "/full");
    for (const QString& name : src.entryList(QDir::Files)) {
        QFile::copy(src.filePath(name), dir.path() + "/data/" + name);
    }
    int warnings = 0;
    hm::load_all(s, [&](const QString&) { ++warnings; });
    if (warnings != 0 || s.members.count != 30) {
        state.SkipWithError("fixture not full");
        return;
    }
    for (auto _ : state) {
        auto found = hm::calc::check_week(s.roster, s.members, s.options, s.check.settings);
        if (found.empty()) state.SkipWithError("no findings");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CheckWeekFull)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
