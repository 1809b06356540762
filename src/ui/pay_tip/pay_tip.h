#pragma once
// The member's pay information, shown while the right button is held on a row button.

#include <QWidget>
#include <array>

class QLabel;

namespace hm::ui {

class PayTip : public QWidget {
    Q_OBJECT
public:
    explicit PayTip(QWidget* parent = nullptr);
    void fill(const std::array<QString, 6>& values);

private:
    std::array<QLabel*, 6> values_{};
};

}  // namespace hm::ui
