// One full summary update (the lower 更新): all 112 roster lines computed and the summary table
// and the detail list built, on a full week with 30 members.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calc/summary.h"
#include "core/data_files.h"

namespace {

// The members are initialized in declaration order, so dir exists before session reads its path.
// Swapping the two would hand the session a path from a directory not yet created.
struct FullFolder {
    QTemporaryDir dir;
    hm::Session session{hm::ProgramFolder(dir.path())};
    int warnings = 0;

    // Copies the full fixture and loads it, counting warnings so the benchmark can refuse a
    // partial folder.
    FullFolder() {
        QDir().mkpath(dir.path() + "/data");
        const QDir src(QStringLiteral(HM_TEST_DATA) + "/full");
        for (const QString& name : src.entryList(QDir::Files)) {
            QFile::copy(src.filePath(name), dir.path() + "/data/" + name);
        }
        hm::load_all(session, [&](const QString&) { ++warnings; });
    }
};

// The folder is set up before the timed loop, so only summary_update is measured, once per pass
// with the given mode.
void summary_update(benchmark::State& state, hm::calc::SummaryMode mode) {
    FullFolder f;
    const hm::Session& s = f.session;
    if (f.warnings != 0 || s.members.count != 30) {
        state.SkipWithError("fixture not full");
        return;
    }
    for (auto _ : state) {
        hm::calc::SummaryLines lines =
            hm::calc::summary_update(mode, true, s.roster, s.members, s.options);
        // Fewer detail lines than kSlots means the update did not cover every roster line, so the
        // results would not be comparable.
        if (lines.details.size() < hm::kSlots) state.SkipWithError("detail lines missing");
        benchmark::DoNotOptimize(lines);
    }
}

// The two registrations differ only in the summary mode passed on.
void BM_SummaryUpdateWeekday(benchmark::State& state) {
    summary_update(state, hm::calc::SummaryMode::Weekday);
}
void BM_SummaryUpdateMember(benchmark::State& state) {
    summary_update(state, hm::calc::SummaryMode::Member);
}
BENCHMARK(BM_SummaryUpdateWeekday)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SummaryUpdateMember)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
