#pragma once
// ファイル > 個人別シフト表: each member's own week printed through the preview (where it can
// also be saved as PDF), one member a page or several on a page.

#include <QDialog>

#include "draw/staff_sheet.h"
#include "ui/common/context.h"

class QListWidget;
class QRadioButton;

namespace hm::ui {

inline const QString kStaffSheetCaption = QStringLiteral("個人別シフト表");
inline const QString kNoStaffWork =
    QStringLiteral("選んだメンバーには、この週の勤務がありません。印刷するものがありません。");

class StaffSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit StaffSheetDialog(Context ctx, QWidget* parent = nullptr);

    // The members of the registry, all chosen; fresh each time it opens.
    void load();
    // 印刷: the chosen members with work, through the preview.
    void print();

    QListWidget* member_list() const { return list_; }

private:
    Context ctx_;
    QListWidget* list_ = nullptr;
    QRadioButton* page_per_member_ = nullptr;
};

}  // namespace hm::ui
