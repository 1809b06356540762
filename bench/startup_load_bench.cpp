// Start-up load of a full data folder: 30 members and every period of the week set.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/data_files.h"

namespace {

// The fixture is copied once, outside the timed loop. Each iteration builds a fresh Session, so
// only loading is measured and no state carries over between passes.
void BM_StartupLoadFullFolder(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/data");
    const QDir src(QStringLiteral(HM_TEST_DATA) + "/full");
    for (const QString& name : src.entryList(QDir::Files)) {
        QFile::copy(src.filePath(name), dir.path() + "/data/" + name);
    }
    for (auto _ : state) {
        hm::Session s{hm::ProgramFolder(dir.path())};
        int warnings = 0;
        hm::load_all(s, [&](const QString&) { ++warnings; });
        // Any warning, or a member count other than 30, means the fixture was not copied whole.
        // The run is marked skipped, but the loop still finishes.
        if (warnings != 0 || s.members.count != 30) state.SkipWithError("fixture not full");
        benchmark::DoNotOptimize(s.roster.period_times.data());
    }
}
BENCHMARK(BM_StartupLoadFullFolder)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Loads once, ignoring warnings, then times only the bytes built from the loaded week.
void BM_SafetyCopyBytes(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/data");
    const QDir src(QStringLiteral(HM_TEST_DATA) + "/full");
    for (const QString& name : src.entryList(QDir::Files)) {
        QFile::copy(src.filePath(name), dir.path() + "/data/" + name);
    }
    hm::Session s{hm::ProgramFolder(dir.path())};
    hm::load_all(s, [](const QString&) {});
    // Keeping the result stops the call from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(hm::saved_week_bytes(s));
}
BENCHMARK(BM_SafetyCopyBytes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
