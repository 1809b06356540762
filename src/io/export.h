#pragma once
// Export of the summary window's detail list: as text (every line as it is shown) or as CSV
// (the detail lines cut into fields at their fixed character positions). Pure functions over
// lines; the file dialog and the batch command do the file access.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "calc/summary.h"

namespace hm::io {

namespace msg {
inline const QString kExportNoList = QStringLiteral("更新ボタンをクリックしてから保存して下さい。");
inline const QString kExportNoCsv =
    QStringLiteral("有効なデータがありません。書き込めませんでした。");
}  // namespace msg

enum class ExportFormat { Text = 0, Csv = 1 };

// The name proposed for an export: year-month-day of the week's Sunday (month and day in two
// digits), then 曜日 or 個人 by mode, then ".txt" (2009-04-12曜日.txt).
QString export_name(const QDate& sun_day, calc::SummaryMode mode);

// The name box after a format is chosen: an empty (or blank) name becomes 無題.txt or
// 無題.csv; a name ending in the other format's extension gets this format's; any other name
// stays as typed.
QString name_for_format(const QString& typed, ExportFormat format);

// The CSV lines of a detail list: only the roster's detail lines are converted, each into 24
// fields joined by ",", copied unchanged (blanks included, nothing quoted).
QStringList csv_set(const QStringList& details, calc::SummaryMode mode);

// The lines an export writes: the detail list unchanged for text, its CSV lines for CSV.
// Nothing when CSV is asked for and no line converts.
std::optional<QStringList> export_lines(const QStringList& details, calc::SummaryMode mode,
                                        ExportFormat format);

// The file's bytes: CP932, CR LF after every line.
QByteArray export_bytes(const QStringList& lines);

}  // namespace hm::io
