#pragma once

#include <QString>

#include <optional>
#include <string>

#include "programs/ventorix-schedule/output_target.h"
#include "schedule/csv_output.h"
#include "schedule/workbook_output.h"

namespace schedule {

// The rows of a run on their way to an output: handed to the target as CSV, or, where its name
// ends in .xlsx, made into a workbook that reaches the target whole at the end.
class TableSink {
 public:
  TableSink(OutputTarget& target, const QString& path, WorkbookSheet sheet, Report say);

  // The run's rows are then to be written as plain CSV (RunOptions::plainCsv).
  bool IsWorkbook() const { return workbook_.has_value(); }
  CsvOutput::Sink Sink();

  // The end of the rows: a workbook is made and handed to the target when keep is set. False,
  // said as "FILE: could not be written: REASON", when it could not be made.
  bool Finish(bool keep);

 private:
  OutputTarget& target_;
  std::string name_;
  Report say_;
  std::optional<WorkbookOutput> workbook_;
};

// The file is a workbook (a ZIP) by its first bytes; false where it can't be read.
bool IsWorkbookFile(const QString& path);

}  // namespace schedule
