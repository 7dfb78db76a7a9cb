#include "report/report_date.h"

#include <QDateTime>
#include <QTimeZone>

namespace report {

std::optional<QDate> ReportDate(const QByteArray& sourceDateEpoch) {
  if (sourceDateEpoch.isEmpty()) {
    return QDate::currentDate();
  }
  bool number = false;
  const qint64 seconds = sourceDateEpoch.toLongLong(&number);
  const QDate date = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).date();
  if (!number || seconds < 0 || !date.isValid()) {
    return std::nullopt;
  }
  return date;
}

}  // namespace report
