#pragma once

#include <QString>

#include <optional>

#include "schedule/schedule_document.h"

namespace rooms {

// Writes the printed report of a schedule whose rooms are all good as a PDF, whole or not at
// all, through the report library: the window never draws a report of its own, so that the
// printed figures are the report's. scheduleName is the schedule's file name, as the report
// prints it. Nothing, or why it could not be written.
std::optional<QString> WriteReportPdf(const schedule::ScheduleDocument& document,
                                      const QString& scheduleName, const QString& path);

}  // namespace rooms
