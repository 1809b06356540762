#pragma once
// The help window: one help topic as a list of lines under its title, with 次のヘルプ and
// 前のヘルプ going round all topics.

#include <QWidget>

#include "ui/common/context.h"

class QLabel;
class QListWidget;

namespace hm::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(Context ctx, QWidget* parent = nullptr);

    // A topic as its ヘルプ menu item shows it. When the folder or file is missing the user is
    // told and the window is not shown.
    void open_topic(int topic);

    // 次のヘルプ (+1) and 前のヘルプ (-1).
    void step(int delta);

    // The topic shown, an index into the help topic table.
    int topic() const { return topic_; }

private:
    // Fills the title and list from the topic's file; false (with the message) when it is missing.
    bool load(const QString& title, int limit);

    Context ctx_;
    int topic_ = 0;
    QLabel* title_ = nullptr;
    QListWidget* lines_ = nullptr;
};

}  // namespace hm::ui
