// ファイル > 個人別シフト表: the members listed with their work, a choice that prints nothing
// refused, and the chosen members printed one a page or together.

#include "ui/staff_sheet/staff_sheet.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "calc/staff_week.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/main_window/main_window.h"

using namespace hm;

namespace {

// Counts the pages of a PDF by counting "/Type /Page" objects, where the [^s] keeps the "/Pages"
// tree node out of the count. Latin-1 turns each byte into one character, so the binary parts of
// the file cannot spoil the match. A file that cannot be opened gives -1, which no expected count
// equals.
int pdf_pages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(f.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

class StaffSheetTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void lists_refuses_and_prints() {
        test::MainWindowOn t(printing_.print);
        t.folder.copy_fixture("base");
        t.w.load();
        t.w.show();
        t.w.findChild<QAction*>("staffSheetAction")->trigger();
        ui::StaffSheetDialog* d = t.w.staff_sheet();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("個人別シフト表"));

        // The dialog's list is compared position by position with calc::staff_weeks, so the dialog
        // must list members in that order, each checked at first.
        const std::vector<calc::StaffWeek> weeks =
            calc::staff_weeks(t.s.roster, t.s.members, t.s.options);
        QListWidget* list = d->member_list();
        QCOMPARE(list->count(), int(weeks.size()));
        int with_work = 0;
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->item(i)->checkState(), Qt::Checked);
            QVERIFY(list->item(i)->text().startsWith(weeks[i].name));
            with_work += !weeks[i].shifts.empty();
            if (weeks[i].shifts.empty()) {
                // A member with no shifts is still listed, with （勤務なし） after the name.
                QCOMPARE(list->item(i)->text(), weeks[i].name + "（勤務なし）");
            }
        }
        // At least two members with work, so the one-a-page print (one page each) cannot be told
        // apart from the together print (one page) by chance.
        QVERIFY(with_work >= 2);

        // Nobody chosen: nothing to print, said so.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->findChild<QPushButton*>("printButton"), Qt::LeftButton);
        QCOMPARE(t.boxes.texts(), QStringList{ui::kNoStaffWork});

        // Everyone, one a page; then together on one page.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(d->findChild<QPushButton*>("printButton"), Qt::LeftButton);
        QCOMPARE(t.boxes.shown.size(), 2);
        // Box 0 is the refusal from the empty choice; box 1 follows the print, and the last line
        // of its text is taken as the written PDF's path.
        const QString first = t.boxes.shown[1].text.split('\n').last();
        // One page per member with work: checked members without shifts add no page.
        QCOMPARE(pdf_pages(first), with_work);
        d->findChild<QRadioButton*>("togetherButton")->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>("printButton"), Qt::LeftButton);
        QCOMPARE(t.boxes.shown.size(), 3);
        QCOMPARE(pdf_pages(t.boxes.shown[2].text.split('\n').last()), 1);
    }
};

QTEST_MAIN(StaffSheetTest)
#include "staff_sheet_test.moc"
