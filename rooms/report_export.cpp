/*
 * Draws the report into a QSaveFile, which keeps the bytes in a temporary file until commit puts
 * it in place of the one at the path. A failure to open, draw or commit returns its message and
 * leaves an earlier file there as it was.
 */
#include "rooms/report_export.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSaveFile>

#include "report/schedule_report.h"

namespace rooms {

std::optional<QString> WriteReportPdf(const schedule::ScheduleDocument& document,
                                      const ReportSource& source, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return file.errorString();
  }
  report::ReportOptions options;
  // Letter where inches are the measure, A4 elsewhere, as a printer set up there would have it.
  options.paper = QLocale::system().measurementSystem() == QLocale::MetricSystem
                      ? report::Paper::A4
                      : report::Paper::Letter;
  options.scheduleName = source.scheduleName;
  options.scheduleSha256 = source.scheduleSha256;
  options.rates = source.rates;
  options.date = QDate::currentDate();
  options.moment = QDateTime::currentDateTimeUtc();
  options.program = QStringLiteral("ventorix-rooms " VENTORIX_VERSION);
  if (auto error = report::WriteScheduleReport(document, options, file)) {
    // Without this the half-drawn report could still be committed; the temporary file is thrown
    // away instead.
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

}  // namespace rooms
