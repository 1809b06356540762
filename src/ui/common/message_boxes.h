#pragma once
// Every message box of the program goes through this interface, so that tests can script the
// answers and read back what was shown.

#include <QString>

#include "ui/common/titles.h"

class QWidget;

namespace hm::ui {

enum class Icon { None, Warning, Error, Information };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer show(QWidget* parent, const QString& title, const QString& text, Icon icon,
                        Buttons buttons) = 0;

    // The common forms.
    void warning(QWidget* parent, const QString& text) {
        show(parent, kTitleCaution, text, Icon::Warning, Buttons::Ok);
    }
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
        return show(parent, title, text, Icon::Warning, Buttons::YesNo) == Answer::Yes;
    }
};

// Shows real QMessageBox dialogs.
class WidgetMessageBoxes final : public MessageBoxes {
public:
    Answer show(QWidget* parent, const QString& title, const QString& text, Icon icon,
                Buttons buttons) override;
};

}  // namespace hm::ui
