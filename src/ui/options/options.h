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

    // `ichi` relabels every hour scale and hour list from the start of the working day.
    OptionsDialog(Context ctx, std::function<void()> ichi, QWidget* parent = nullptr);

    // Fills every control from the current values, puts 0 into the trial boxes, opens the
    // group's controls for input and shows the dialog.
    void open_group(Group group);

private:
    void build();
    void fill();
    void apply_enabled();
    // False when opt.dat could not be written: then values and controls are as they were.
    bool kettei();
    void shisan();
    void print_image();

    Context ctx_;
    std::function<void()> ichi_;
    Group group_ = Group::Day;

    QComboBox* combo1_ = nullptr;
    std::array<QRadioButton*, 3> option1_{};
    QRadioButton* option2_ = nullptr;       // １５分
    QRadioButton* option3_ = nullptr;       // ３０分
    QRadioButton* option4_ = nullptr;       // 割増率による。
    QRadioButton* option5_ = nullptr;       // 金額による。
    std::array<QComboBox*, 6> ops_{};       // Combo2..Combo7
    std::array<QLineEdit*, 6> values_{};    // Text1..Text6
    std::array<QRadioButton*, 3> miman_{};  // Option6..Option8
    QLineEdit* text7_ = nullptr;
    QLineEdit* text8_ = nullptr;
    QLineEdit* text9_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLabel* label5_ = nullptr;
    QPushButton* command4_ = nullptr;
};

}  // namespace hm::ui
