/*
 * Reads the epoch text as whole seconds in UTC; the printed day is taken from that same moment, so
 * the two agree.
 */
#include "report/report_date.h"

#include <QDateTime>
#include <QTimeZone>

namespace report {

std::optional<QDateTime> ReportMoment(const QByteArray& sourceDateEpoch) {
  if (sourceDateEpoch.isEmpty()) {
    return QDateTime::currentDateTimeUtc();
  }
  bool number = false;
  const qint64 seconds = sourceDateEpoch.toLongLong(&number);
  const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
  // toLongLong gives 0 for text it cannot read, and 0 is itself a valid moment, so number has to
  // be tested too.
  if (!number || seconds < 0 || !moment.isValid()) {
    return std::nullopt;
  }
  return moment;
}

std::optional<QDate> ReportDate(const QByteArray& sourceDateEpoch) {
  if (sourceDateEpoch.isEmpty()) {
    return QDate::currentDate();
  }
  const auto moment = ReportMoment(sourceDateEpoch);
  if (!moment || !moment->date().isValid()) {
    return std::nullopt;
  }
  return moment->date();
}

}  // namespace report
