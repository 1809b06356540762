// From nothing to the main window on screen with a full data folder (the splash excluded):
// the window built, the working files loaded, the panels drawn and the window exposed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/data_files.h"
#include "io/print_target.h"
#include "ui/common/fonts.h"
#include "ui/common/print_preview.h"
#include "ui/main_window/main_window.h"

namespace {

class SilentBoxes final : public hm::ui::MessageBoxes {
public:
    hm::ui::Answer show(QWidget*, const QString&, const QString&, hm::ui::Icon,
                        hm::ui::Buttons) override {
        return hm::ui::Answer::Ok;
    }
};

void BM_MainWindowShown(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/data");
    const QDir src(QStringLiteral(HM_TEST_DATA) + "/full");
    for (const QString& name : src.entryList(QDir::Files)) {
        QFile::copy(src.filePath(name), dir.path() + "/data/" + name);
    }
    SilentBoxes boxes;
    for (auto _ : state) {
        hm::Session session{hm::ProgramFolder(dir.path())};
        hm::io::PrintTarget print(session.folder);
        hm::ui::WidgetPrintPreview preview;  // never opened: nothing is printed
        hm::ui::MainWindow w({session, boxes, print, preview});
        w.load();
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) state.SkipWithError("window never shown");
    }
}
BENCHMARK(BM_MainWindowShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hm::ui::install_font_substitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
