#pragma once

#include <QIODevice>
#include <QString>

#include <optional>

#include "report/report_options.h"
#include "schedule/schedule_document.h"

namespace report {

// Draws the printed report of a schedule whose rooms are all good (document.Complete()) as PDF
// into output, which is open for writing, its systems computed from its rows. Nothing, or
// why it could not be written.
std::optional<QString> WriteScheduleReport(const schedule::ScheduleDocument& document,
                                           const ReportOptions& options, QIODevice& output);

}  // namespace report
