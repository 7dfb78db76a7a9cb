#include "programs/ventorix-schedule/csv_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "programs/ventorix-schedule/output_target.h"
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
    const bool written = WriteRateTable(destination.Sink());
    return destination.Close(true) && written ? 0 : kUsageError;
  }
  // The systems table in place of the schedule it came from would lose the schedule; the rooms
  // are written with every column of the input, so they may replace it.
  if (options.run.systems && SameFile(options.output, options.input)) {
    Say("ventorix-schedule: " + options.output.toStdString() +
        ": is the schedule being read: --systems would replace it with the systems table");
    return kUsageError;
  }
  std::FILE* input = OpenInput(options.input, Say);
  if (input == nullptr) {
    return kUsageError;
  }
  int status = kUsageError;
  if (destination.Open()) {
    const auto run = RunSchedule(
        input, options.input.toStdString(), destination.Sink(),
        [](std::string_view message) { Say(message); }, options.run);
    status = ExitStatusOf(run);
    // A write that failed is said when the output is closed, whatever the run came to.
    if (!destination.Close(run == RunStatus::Complete || run == RunStatus::WriteFailed)) {
      status = kUsageError;
    }
  }
  if (input != stdin) {
    std::fclose(input);
  }
  return status;
}

}  // namespace schedule
