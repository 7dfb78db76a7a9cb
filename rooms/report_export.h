#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "schedule/schedule_document.h"

namespace rooms {

// What the report says of the schedule it is drawn from.
struct ReportSource {
  QString scheduleName;    // the file's name as printed
  QString scheduleSha256;  // the SHA-256 of the bytes the report is of, in hex
  // The user's rate table the rooms are rated by; the built-in table where nothing is.
  std::shared_ptr<const schedule::RateLookup> rates;
};

// Writes the printed report of a schedule whose rooms are all good as a PDF, whole or not at
// all, through the report library: the window never draws a report of its own, so that the
// printed figures are the report's. Nothing, or why it could not be written.
std::optional<QString> WriteReportPdf(const schedule::ScheduleDocument& document,
                                      const ReportSource& source, const QString& path);

}  // namespace rooms
