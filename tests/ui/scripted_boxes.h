#pragma once
// Message boxes for window tests: every box is recorded, answers come from a queue.

#include <QList>
#include <QStringList>

#include "ui/common/message_boxes.h"

namespace hm::test {

struct ShownBox {
    QString title;
    QString text;
    ui::Icon icon;
    ui::Buttons buttons;
};

class ScriptedBoxes final : public ui::MessageBoxes {
public:
    // Answers given in turn; when none is queued a box gets No or Cancel (OK for a plain box).
    void queue(ui::Answer a) { answers_ << a; }

    ui::Answer show(QWidget*, const QString& title, const QString& text, ui::Icon icon,
                    ui::Buttons buttons) override {
        shown << ShownBox{title, text, icon, buttons};
        if (!answers_.isEmpty()) return answers_.takeFirst();
        switch (buttons) {
            case ui::Buttons::Ok: return ui::Answer::Ok;
            case ui::Buttons::OkCancel: return ui::Answer::Cancel;
            case ui::Buttons::YesNo: return ui::Answer::No;
        }
        return ui::Answer::Cancel;
    }

    QStringList texts() const {
        QStringList t;
        for (const ShownBox& b : shown) t << b.text;
        return t;
    }
    int pending_answers() const { return int(answers_.size()); }

    QList<ShownBox> shown;

private:
    QList<ui::Answer> answers_;
};

}  // namespace hm::test
