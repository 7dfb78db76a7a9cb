#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <optional>

namespace report {

// The day a report prints: that of sourceDateEpoch (SOURCE_DATE_EPOCH, seconds since
// 1970-01-01 UTC, as reproducible builds set it) where it is given, in UTC, so that two runs
// print the same; otherwise today. Nothing when it is given but not a number of seconds.
std::optional<QDate> ReportDate(const QByteArray& sourceDateEpoch);

// The moment the PDF records as made, in UTC, likewise: SOURCE_DATE_EPOCH's, or now.
std::optional<QDateTime> ReportMoment(const QByteArray& sourceDateEpoch);

}  // namespace report
