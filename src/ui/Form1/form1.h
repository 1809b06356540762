#pragma once
// The main window: the week's roster on screen, the menus and the bottom strip of buttons.

#include <QHash>
#include <QMainWindow>

#include "ui/common/context.h"

class QAction;
class QMenu;
class QPushButton;

namespace hm::ui {

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Context ctx, QWidget* parent = nullptr);

    // Reads the working data files in start-up order, warning about what is missing or damaged,
    // and fills the window with Sunday, Monday and Tuesday of the stored week.
    void load();

    // A menu item by its object name.
    QAction* action(const QString& name) const { return actions_.value(name); }

signals:
    // The user confirmed the exit and the window has closed.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void build_bottom_strip();
    QAction* add_item(QMenu* menu, const QString& name, const QString& caption);
    void close_secondary_windows();

    Context ctx_;
    QHash<QString, QAction*> actions_;
    bool exiting_ = false;
};

}  // namespace hm::ui
