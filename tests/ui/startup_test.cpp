// The windowed start-up: Qt's Japanese buttons in the real message boxes, the main window built
// behind the splash and shown after the load's warnings, and one copy per data folder.

#include "app/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/data_files.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/common/fonts.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// Boxes that also run a step of the test while each one is up.
class WatchingBoxes final : public ui::MessageBoxes {
public:
    std::function<void(const QString& text)> on_show;
    ScriptedBoxes record;

    ui::Answer show(QWidget* parent, const QString& title, const QString& text, ui::Icon icon,
                    ui::Buttons buttons) override {
        if (on_show) on_show(text);
        return record.show(parent, title, text, icon, buttons);
    }
};

// The real message box of the program, answered by a timer that reads its buttons first.
struct RealBox {
    QStringList buttons;
    QString title, text;
    ui::Answer answer{};
};

QString without_mnemonic(QString s) {
    return s.remove(QRegularExpression(R"(\(&.\))")).remove('&');
}

RealBox show_real_box(ui::Buttons buttons, const QString& press) {
    RealBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons()) seen.buttons << without_mnemonic(b->text());
        for (QAbstractButton* b : box->buttons()) {
            if (without_mnemonic(b->text()) == press) b->click();
        }
    });
    ui::WidgetMessageBoxes boxes;
    seen.answer =
        boxes.show(nullptr, ui::kTitleCaution, "終了しますか？", ui::Icon::Warning, buttons);
    return seen;
}

struct Run {
    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    io::PrintTarget print{s.folder};
    test::ScriptedPreview preview;
    std::unique_ptr<app::Startup> startup;
    std::unique_ptr<QSignalSpy> finished;

    explicit Run(ui::MessageBoxes& boxes, int splash_ms = 300) {
        print.set_pdf_only(true);
        s.timings.splash_ms = splash_ms;
        startup = std::make_unique<app::Startup>(ui::Context{s, boxes, print, preview});
        finished = std::make_unique<QSignalSpy>(startup.get(), &app::Startup::finished);
    }
    bool main_shown() const {
        return startup->main_window() && startup->main_window()->isVisible();
    }
    bool locked() const { return QFile::exists(folder.data_file("haremori5.lock")); }
};

QString in_use_text(const QString& data) {
    return QString(
               "データのフォルダ「%1」は、別に起動しているハレモリが使用中です。\n"
               "同じデータを二つのハレモリで同時に使うことは出来ません。先に起動したハレモリ"
               "を使って下さい。\n"
               "（使用中のハレモリ：プロセス番号 %2、コンピューター名 %3）")
        .arg(data)
        .arg(getpid())
        .arg(QSysInfo::machineHostName());
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        ui::install_font_substitutes();
        QVERIFY2(app::install_qt_translation(),
                 "qtbase_ja.qm not found in Qt's translations folder (qt6-translations-l10n)");
    }

    void standard_buttons_read_japanese() {
        const RealBox yes_no = show_real_box(ui::Buttons::YesNo, "いいえ");
        QCOMPARE(yes_no.buttons, (QStringList{"はい", "いいえ"}));
        QCOMPARE(yes_no.title, QString("注意"));
        QCOMPARE(yes_no.text, QString("終了しますか？"));
        QVERIFY(yes_no.answer == ui::Answer::No);
        const RealBox ok_cancel = show_real_box(ui::Buttons::OkCancel, "キャンセル");
        QCOMPARE(ok_cancel.buttons, (QStringList{"OK", "キャンセル"}));
        QVERIFY(ok_cancel.answer == ui::Answer::Cancel);
        QVERIFY(show_real_box(ui::Buttons::YesNo, "はい").answer == ui::Answer::Yes);
    }

    void a_missing_translation_is_no_obstacle() {
        QVERIFY(!app::install_qt_translation(QDir::tempPath() + "/no-such-folder"));
    }

    // The main window is built while the splash is up and appears, loaded, at its tick.
    void main_window_is_ready_when_the_splash_ends() {
        ScriptedBoxes boxes;
        Run r(boxes, 1000);
        r.folder.copy_fixture("base");
        QVERIFY(r.startup->take_lock_early());
        QVERIFY(r.locked());
        r.startup->start();
        QVERIFY(r.startup->splash()->isVisible());
        QTRY_VERIFY(r.startup->main_window());
        QVERIFY(r.startup->splash() && r.startup->splash()->isVisible());
        QVERIFY(!r.main_shown());
        QTRY_VERIFY(r.main_shown());
        QVERIFY(!r.startup->splash());  // closed and gone
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(r.s.members.count, 3);  // the folder's members, loaded
        QCOMPARE(r.finished->count(), 0);

        // The confirmed exit ends the run with status 0 and frees the folder.
        boxes.queue(ui::Answer::Yes);
        r.startup->main_window()->close();
        QCOMPARE(r.finished->count(), 1);
        QCOMPARE(r.finished->at(0).at(0).toInt(), 0);
        r.startup.reset();
        QVERIFY(!r.locked());
    }

    // A fresh folder: each warning in order before the main window shows; the lock is taken as
    // soon as the folder exists, before any working file is read.
    void fresh_folder_warns_first_and_locks_once_the_folder_exists() {
        WatchingBoxes boxes;
        Run r(boxes, 10);
        QStringList seen;
        boxes.on_show = [&](const QString& text) {
            seen << QString("%1 shown=%2 locked=%3").arg(text).arg(r.main_shown()).arg(r.locked());
        };
        QVERIFY(r.startup->take_lock_early());
        QVERIFY(!r.locked());
        r.startup->start();
        QTRY_VERIFY(r.main_shown());
        const QString texts[] = {msg::kNoDataFolder, msg::kNoDay, msg::kNoYobimem, msg::kNoMembers,
                                 msg::kNoTime,       msg::kNoOpt, msg::kNoTeabua};
        QStringList expected;
        for (const QString& t : texts) {
            expected << QString("%1 shown=0 locked=%2").arg(t).arg(t == msg::kNoDataFolder ? 0 : 1);
        }
        QCOMPARE(seen, expected);
        QVERIFY(r.locked());
    }

    // Another copy holds the folder: the user is told which folder and by whom, and nothing is
    // shown at all.
    void a_second_copy_stops_before_the_splash() {
        ScriptedBoxes boxes;
        Run r(boxes);
        r.folder.copy_fixture("base");
        DataFolderLock other(r.s.folder);
        QCOMPARE(other.take(), DataFolderLock::Result::Taken);
        const QByteArray before = r.folder.get("haremori5.lock");

        QVERIFY(!r.startup->take_lock_early());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("注意"));
        QCOMPARE(boxes.shown[0].text, in_use_text(r.folder.data()));
        QVERIFY(boxes.shown[0].icon == ui::Icon::Warning);
        QVERIFY(boxes.shown[0].buttons == ui::Buttons::Ok);
        QVERIFY(!r.startup->splash());
        QVERIFY(!r.startup->main_window());
        QCOMPARE(r.folder.get("haremori5.lock"), before);
    }

    // A FIFO at the lock file's path would block an open for ever: the start says what is there
    // at once and shows nothing else.
    void something_else_at_the_lock_path_stops_the_start() {
        ScriptedBoxes boxes;
        Run r(boxes);
        r.folder.copy_fixture("base");
        const QString at = r.folder.data_file("haremori5.lock");
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!r.startup->take_lock_early());
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 QString("ハレモリのロックファイル「%1」の場所に、名前付きパイプがあります。\n"
                         "このままではハレモリを起動できません。名前付きパイプを削除するか別の"
                         "場所へ移してから、もう一度起動して下さい。")
                     .arg(at));
        QVERIFY(!r.startup->splash());
        QVERIFY(!r.startup->main_window());
    }

    // The folder was missing, and another copy created and took it while the first warning was
    // up: the load stops there and the main window never shows.
    void a_copy_that_takes_the_new_folder_first_wins() {
        WatchingBoxes boxes;
        Run r(boxes, 10);
        std::unique_ptr<DataFolderLock> other;
        boxes.on_show = [&](const QString& text) {
            if (text != msg::kNoDataFolder) return;
            r.folder.make_data();
            other = std::make_unique<DataFolderLock>(r.s.folder);
            QCOMPARE(other->take(), DataFolderLock::Result::Taken);
        };
        QVERIFY(r.startup->take_lock_early());
        r.startup->start();
        QTRY_COMPARE(r.finished->count(), 1);
        QCOMPARE(r.finished->at(0).at(0).toInt(), app::kExitFolderInUse);
        QCOMPARE(boxes.record.texts(),
                 (QStringList{msg::kNoDataFolder, in_use_text(r.folder.data())}));
        QVERIFY(!r.main_shown());
        QVERIFY(other->held());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
