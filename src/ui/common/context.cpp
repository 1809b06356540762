#include "ui/common/context.h"

#include <QDir>

#include "core/data_files.h"

namespace hm::ui {

void Context::report_write_failure(QWidget* parent, const QString& path) const {
    boxes.warning(parent, msg::kWriteFailed.arg(QDir::toNativeSeparators(path)));
}

bool Context::store(QWidget* parent, DataFile file) const {
    if (hm::store(session, file)) return true;
    report_write_failure(parent, data_path(session, file));
    return false;
}

bool Context::store_all(QWidget* parent, const std::vector<DataFile>& files) const {
    const std::optional<DataFile> failed = hm::store_all(session, files);
    if (!failed) return true;
    report_write_failure(parent, data_path(session, *failed));
    return false;
}

void Context::store_missing(QWidget* parent) const {
    const std::vector<DataFile> missing = missing_files(session);
    if (!missing.empty()) store_all(parent, missing);
}

void Context::report_pdf(QWidget* parent, const QString& pdf_path) const {
    if (pdf_path.isEmpty()) return;
    boxes.show(parent, QStringLiteral("確認"),
               msg::kPrintedToPdf.arg(QDir::toNativeSeparators(pdf_path)), Icon::Information,
               Buttons::Ok);
}

}  // namespace hm::ui
