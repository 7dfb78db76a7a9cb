#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "programs/ventorix-schedule/output_target.h"
#include "report/report_options.h"
#include "schedule/schedule_run.h"

namespace schedule {

// What --report is asked to do.
struct ReportRequest {
  QString input;                  // the schedule, "-" for standard input
  QString report;                 // the PDF, "-" for standard output
  std::optional<QString> csv;     // where -o asks for the CSV as well
  RunOptions run;                 // how that CSV is written
  report::ReportOptions options;  // the paper and what the report says of its origin
};

// Reads the schedule, with the messages and exit status of a run (a room with an empty supply
// is bad, as the systems need it), writes the CSV only where -o asks for it, and when every
// room is good, the report: whole or not at all, as an output of -o is. The exit status.
int RunReport(const ReportRequest& request, const Report& say);

}  // namespace schedule
