#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/row_reading.h"

namespace schedule {

// What stands above the rows of a schedule: how the file writes its CSV, the rows above the
// header (titles, dates, "sep=;", blank lines) as they stand, and the header.
struct ScheduleHead {
  CsvDialect dialect;
  std::vector<CsvRow> titles;
  CsvRow header;
  Columns columns;
};

// Where a reading stopped, and why: before the header, nothing of the schedule could be used;
// after it, the rows before were read.
struct ReadStop {
  long line = 0;
  std::string message;
};

// A row below the header, as it stands and as it was read.
struct ScheduleRow {
  CsvRow row;
  RowReading reading;
};

// Takes a schedule as it is read: its head once, then every row below the header in order,
// blank ones too, each with what it was read as. The head handed on lives only as long as the
// reading.
class ScheduleConsumer {
 public:
  virtual ~ScheduleConsumer() = default;
  virtual void Head(const ScheduleHead& head) = 0;
  virtual void Row(const CsvRow& row, const RowReading& reading) = 0;
  // False once the consumer wants no more rows (its output failed): the reading stops.
  virtual bool Wanted() const { return true; }
};

// How the input is to be read, beyond what it tells by itself.
struct SourceOptions {
  // The sheet of a workbook to read; empty for its first. A CSV input with a sheet named is
  // refused.
  std::string sheet;
};

// Reads a schedule from the stream a row at a time, memory flat whatever its length, and hands
// it on. The stream is CSV or an .xlsx workbook, told by its first bytes whatever its name; a
// workbook's rows are numbered as the spreadsheet numbers them. Nothing when it was read to its
// end; otherwise where and why it stopped (with no Head handed on when the stop came before the
// header; line 0 for a fault of the whole file).
std::optional<ReadStop> ReadSchedule(std::FILE* input, const RowRules& rules,
                                     ScheduleConsumer& consumer, const SourceOptions& source = {});

}  // namespace schedule
