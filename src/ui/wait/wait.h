#pragma once
// The small "please wait" window shown while summaries print; it closes itself.

#include <QTimer>
#include <QWidget>

namespace hm::ui {

class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(int interval_ms, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer timer_;
    int interval_ms_;
};

}  // namespace hm::ui
