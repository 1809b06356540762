#pragma once
// The manual notice: where to find this program's manual, in a box the user can copy from.

#include <QWidget>

class QLineEdit;

namespace hm::ui {

class ManualNotice : public QWidget {
    Q_OBJECT
public:
    explicit ManualNotice(QWidget* parent = nullptr);

    // Centred across the screen, a quarter of the main window's height below its top.
    void open_from_main(const QRect& main_frame);

    QString address() const;

private:
    QLineEdit* address_ = nullptr;
};

// The manual shipped with the program: README.md beside the executable (the build copies it
// there) or in share/doc/haremori5 of an installed copy, as a file URL; the bare name when
// neither is there.
QString manual_address();

}  // namespace hm::ui
