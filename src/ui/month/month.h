#pragma once
// The month's totals (ファイル > 月間集計): a year and a month, 集計, the members' hours and pay
// for the month's days from the saved weeks and the working week, and the notes on the weeks
// used, the days no week covers, the days whose weeks differ and the files skipped. 印刷 goes
// through the preview; CSV保存 writes the payroll CSV to a file the user chooses. Only reads.

#include <QWidget>
#include <functional>

#include "calc/month_totals.h"
#include "ui/common/context.h"

class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace hm::ui {

inline const QString kMonthCsvSaved = QStringLiteral("CSVファイルに保存しました。\n%1");
inline const QString kMonthNoMembers =
    QStringLiteral("この月に集計できるメンバーの勤務がありません。CSVファイルは保存しません。");

class MonthWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonthWindow(Context ctx, QWidget* parent = nullptr);

    // Shows the window beside the main window; the first time on the month of the working
    // week's Sunday. The totals are computed afresh.
    void open_from_main(const QRect& main_frame);
    // 集計: the totals of the year and month chosen.
    void compute();
    // 印刷: the window's lines through the preview.
    void print();
    // CSV保存: the payroll CSV, to a file the user chooses.
    void save_csv();
    // Where save_csv() asks for the file; tests answer it.
    void set_save_path_chooser(std::function<QString(QWidget*, const QString&)> choose) {
        choose_path_ = std::move(choose);
    }

    const calc::MonthTotals& totals() const { return totals_; }
    // The table's rows as shown, and the notes.
    QList<QStringList> rows() const;
    QStringList notes() const;

private:
    // The totals shown are those of the month chosen; computes them when not.
    void follow_choice();

    Context ctx_;
    calc::MonthTotals totals_;
    std::function<QString(QWidget*, const QString&)> choose_path_;
    QSpinBox* year_ = nullptr;
    QSpinBox* month_ = nullptr;
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QListWidget* notes_ = nullptr;
    bool placed_ = false;
};

}  // namespace hm::ui
