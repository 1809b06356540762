#include "ui/common/context.h"

#include <QDir>

#include "core/data_files.h"

namespace hm::ui {

void Context::report_write_failure(QWidget* parent, const QString& path) const {
    boxes.warning(parent, msg::kWriteFailed.arg(QDir::toNativeSeparators(path)));
}

}  // namespace hm::ui
