#pragma once
// Print previews for window tests: every preview is recorded with the number of message boxes
// shown before it, and the user's action comes from a queue (closing it when none is queued).

#include <QList>
#include <QString>

#include "scripted_boxes.h"
#include "ui/common/print_preview.h"

namespace hm::test {

struct ShownPreview {
    QString title;
    bool can_print = false;
    QString pdf_folder;
    QString pdf_name;
    int boxes_before = -1;  // boxes shown before the preview opened (-1: no box seam given)
    bool acted = false;     // what the queued action returned
};

class ScriptedPreview final : public ui::PrintPreview {
public:
    ScriptedPreview() = default;
    explicit ScriptedPreview(const ScriptedBoxes& boxes) : boxes_(&boxes) {}

    void queue_cancel() { actions_ << Action{Kind::Cancel, {}}; }
    void queue_print() { actions_ << Action{Kind::Print, {}}; }
    // PDF保存 with `path` chosen in the file dialog; a failed save leaves the preview open,
    // and the next queued action follows.
    void queue_save(const QString& path) { actions_ << Action{Kind::Save, path}; }

    void show(QWidget*, const ui::PreviewRequest& r) override {
        ShownPreview s{
            r.title, r.can_print, r.pdf_folder, r.pdf_name, boxes_ ? int(boxes_->shown.size()) : -1,
            false};
        while (!actions_.isEmpty()) {
            const Action a = actions_.takeFirst();
            if (a.kind == Kind::Cancel) break;
            if (a.kind == Kind::Print) {
                s.acted = r.can_print && r.print();
                break;
            }
            s.acted = r.save_pdf(a.path);
            if (s.acted) break;
        }
        shown << s;
    }

    QList<ShownPreview> shown;

private:
    enum class Kind { Cancel, Print, Save };
    struct Action {
        Kind kind;
        QString path;
    };
    const ScriptedBoxes* boxes_ = nullptr;
    QList<Action> actions_;
};

}  // namespace hm::test
