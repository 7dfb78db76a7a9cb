#include "programs/ventorix-schedule/csv_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "programs/ventorix-schedule/output_target.h"
#include "programs/ventorix-schedule/table_sink.h"
#include "schedule/schedule_run.h"

namespace schedule {

int RunCsv(const Options& given) {
  Options options = given;
  if (!LoadRates(options)) {
    return kUsageError;
  }
  OutputTarget destination(options.output, Say);
  if (options.table) {
    if (!destination.Open()) {
      return kUsageError;
    }
    TableSink table(destination, options.output, WorkbookSheet::Rates, Say);
    const bool written = WriteRateTable(table.Sink()) && table.Finish(true);
    return destination.Close(written) && written ? 0 : kUsageError;
  }
  // The systems table in place of the schedule it came from would lose the schedule; the rooms
  // are written with every column of the input, so they may replace it.
  if (options.run.systems && SameFile(options.output, options.input)) {
    Say("ventorix-schedule: " + options.output.toStdString() +
        ": is the schedule being read: --systems would replace it with the systems table");
    return kUsageError;
  }
  // Nor may a workbook be replaced by one sheet of it, without its formulas.
  if (SameFile(options.output, options.input) && IsWorkbookFile(options.input)) {
    Say("ventorix-schedule: " + options.output.toStdString() +
        ": is the workbook being read: writing it would lose its other sheets and formulas");
    return kUsageError;
  }
  std::FILE* input = OpenInput(options.input, Say);
  if (input == nullptr) {
    return kUsageError;
  }
  int status = kUsageError;
  if (destination.Open()) {
    TableSink table(destination, options.output,
                    options.run.systems ? WorkbookSheet::Systems : WorkbookSheet::Rooms, Say);
    RunOptions run = options.run;
    run.plainCsv = table.IsWorkbook();
    auto ran = RunSchedule(
        input, options.input.toStdString(), table.Sink(),
        [](std::string_view message) { Say(message); }, run);
    if (!table.Finish(ran == RunStatus::Complete)) {
      ran = RunStatus::WriteFailed;
    }
    status = ExitStatusOf(ran);
    // A write that failed is said when the output is closed, whatever the run came to.
    if (!destination.Close(ran == RunStatus::Complete || ran == RunStatus::WriteFailed)) {
      status = kUsageError;
    }
  }
  if (input != stdin) {
    std::fclose(input);
  }
  return status;
}

}  // namespace schedule
