#pragma once
// The windowed start-up: Qt's own Japanese texts, one program per data folder, and the splash
// with the main window built behind it, loaded and shown at the splash's tick.

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/exit_codes.h"
#include "core/data_lock.h"
#include "ui/common/context.h"
#include "ui/main_window/main_window.h"
#include "ui/splash/splash.h"

namespace hm::app {

// Loads Qt's Japanese translation (qtbase_ja.qm) from `folder`, Qt's own translations folder
// when empty, so that standard buttons and dialogs read はい / いいえ / キャンセル. False when
// the file is missing or unreadable; the program then goes on with Qt's English texts.
bool install_qt_translation(const QString& folder = {});

class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(ui::Context ctx, QObject* parent = nullptr);
    ~Startup() override;

    // Before anything is shown: takes the data folder's lock when the folder exists (when it
    // does not, the load takes it right after creating the folder). False when another running
    // copy holds it; the user has been told.
    bool take_lock_early();

    // Shows the splash and, once it is on screen, builds the main window behind it. At the
    // splash's tick the working files are loaded, their warnings shown in order, and then the
    // main window appears.
    void start();

    ui::SplashScreen* splash() const { return splash_; }
    ui::MainWindow* main_window() const { return main_.get(); }
    const DataFolderLock& lock() const { return lock_; }

signals:
    // The run is over: 0 after the user's confirmed exit, kExitFolderInUse when another copy
    // holds the data folder.
    void finished(int status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the lock; false, after telling the user, when another copy holds it or something
    // other than a lock file blocks its path. A folder where no lock at all can be taken does
    // not stop the start.
    bool lock_or_refuse();
    void build_main_window();
    void tick();

    ui::Context ctx_;
    DataFolderLock lock_;  // declared before the window, so that it is released after it
    QPointer<ui::SplashScreen> splash_;
    std::unique_ptr<ui::MainWindow> main_;
    bool build_posted_ = false;
    bool ticked_ = false;
};

}  // namespace hm::app
