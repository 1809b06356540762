// Painting the three day panels of the main window with every period of the week set.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "draw/day_panel.h"

namespace {

// Each slot gets its periods at k*6 hours lasting 5.75 hours. Starts sit at slot*4+k and each end
// kStarts further on, so for slot 1, period 2 the start 12.0 is at index 6 and the end 17.75 at
// index 6+kStarts.
hm::WeekRoster full_roster() {
    hm::WeekRoster r;
    for (int slot = 0; slot < hm::kSlots; ++slot) {
        for (int k = 0; k < hm::kPeriods; ++k) {
            r.period_times[slot * 4 + k] = k * 6.0f;
            r.period_times[slot * 4 + k + hm::kStarts] = k * 6.0f + 5.75f;
        }
    }
    return r;
}

void BM_PaintThreePanels(benchmark::State& state) {
    const hm::WeekRoster roster = full_roster();
    // The three images are made once, outside the timed loop, and are cleared at the start of each
    // pass, so every iteration paints the same amount.
    QImage panels[3] = {QImage(576, 128, QImage::Format_RGB32),
                        QImage(576, 128, QImage::Format_RGB32),
                        QImage(576, 128, QImage::Format_RGB32)};
    for (auto _ : state) {
        for (int p = 0; p < 3; ++p) {
            QPainter painter(&panels[p]);
            hm::draw::clear_panel(painter, QRectF(panels[p].rect()), Qt::white);
            hm::draw::map_panel(painter, QRectF(panels[p].rect()));
            // Both colours are drawn over the same mapped panel, so each panel is painted with two
            // sets of bars.
            hm::draw::draw_bars(painter, roster, p, hm::kBlue);
            hm::draw::draw_bars(painter, roster, p, hm::kRed);
        }
        // Reading the last image's pixels stops the painting from being optimized away.
        benchmark::DoNotOptimize(panels[2].constBits());
    }
}
BENCHMARK(BM_PaintThreePanels)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
