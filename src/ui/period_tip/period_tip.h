#pragma once
// The small window that shows the period under the pointer while the right button is held.

#include <QWidget>

class QLabel;

namespace hm::ui {

class PeriodTip : public QWidget {
    Q_OBJECT
public:
    explicit PeriodTip(QWidget* parent = nullptr);
    void fill(const QString& name, const QString& period, bool blue);

private:
    QLabel* name_;
    QLabel* period_;
};

}  // namespace hm::ui
