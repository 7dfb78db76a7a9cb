#pragma once

#include <QString>

#include <optional>

#include "schedule/schedule_document.h"

namespace rooms {

// Writes the printed report of a schedule whose rooms are all good as a PDF, whole or not at
// all, through the report library: the window never draws a report of its own, so that the
// printed figures are the report's. scheduleName is the schedule's file name and
// scheduleSha256 the SHA-256 of its bytes in hex, as the report prints them. Nothing, or why
// it could not be written.
std::optional<QString> WriteReportPdf(const schedule::ScheduleDocument& document,
                                      const QString& scheduleName, const QString& scheduleSha256,
                                      const QString& path);

}  // namespace rooms
