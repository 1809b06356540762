#pragma once
// The options dialog: start of the working day, the print button's choice, the time unit, how
// overtime pay is set, and the commission formula with its limits, rounding and a trial. Each
// オプション menu item opens it with its own group of controls open for input; 決定 stores every
// control's value, writes the options file and relabels the hour scales and lists.

#include <QDialog>
#include <array>
#include <functional>

#include "ui/common/context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hm::ui {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Menu items: 一日の設定, 印刷の設定, その他.
    enum class Group { Day = 0, Print = 1, Other = 2 };

    // `relabel_hours` relabels every hour scale and hour list from the start of the working day.
    OptionsDialog(Context ctx, std::function<void()> relabel_hours, QWidget* parent = nullptr);

    // Fills every control from the current values, puts 0 into the trial boxes, opens the
    // group's controls for input and shows the dialog.
    void open_group(Group group);
    // The group the dialog was last opened for.
    Group group() const { return group_; }

private:
    void build();
    void fill();
    void apply_enabled();
    // False when opt.dat could not be written: then values and controls are as they were.
    bool decide();
    // 試算: decides, then works out the commission of the trial sales.
    void run_trial();
    void print_image();

    Context ctx_;
    std::function<void()> relabel_hours_;
    Group group_ = Group::Day;

    QComboBox* day_start_ = nullptr;
    std::array<QRadioButton*, 3> print_choice_{};  // 通常の印刷, 小さめ印刷, 簡易印刷
    QRadioButton* quarter_hour_ = nullptr;         // １５分
    QRadioButton* half_hour_ = nullptr;            // ３０分
    QRadioButton* by_rate_ = nullptr;              // 割増率による。
    QRadioButton* by_amount_ = nullptr;            // 金額による。
    // The formula's operators and values, two to a row (Ａ, Ｂ, 歩合給).
    std::array<QComboBox*, 6> operators_{};
    std::array<QLineEdit*, 6> values_{};
    std::array<QRadioButton*, 3> rounding_{};  // 切り捨て, 切り上げ, 四捨五入
    QLineEdit* lower_limit_ = nullptr;
    QLineEdit* upper_limit_ = nullptr;
    QLineEdit* trial_sales_ = nullptr;
    QLineEdit* trial_commission_ = nullptr;
    QLabel* commission_label_ = nullptr;
    QPushButton* trial_button_ = nullptr;
};

}  // namespace hm::ui
