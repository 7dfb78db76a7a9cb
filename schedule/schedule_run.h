#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "schedule/csv_output.h"
#include "schedule/schedule_document.h"
#include "schedule/schedule_reading.h"
#include "schedule/zone_system.h"

namespace schedule {

// What a run of a schedule came to.
enum class RunStatus {
  Complete,     // every row good and the total written
  BadRows,      // a bad row: the good rows written, no total
  Unusable,     // an input that can't be used at all: nothing written
  WriteFailed,  // the output could not be written
};

// The exit status of the program for a run: 0, 1, 2 and 2.
int ExitStatusOf(RunStatus status);

struct RunOptions {
  // Write a row for each air handler (the System column) with its outdoor air intake, in
  // place of the rooms.
  bool systems = false;
  // Write nothing: read and check every row, with the same messages and outcome, and say at
  // the end that all is good where it is.
  bool check = false;
  // The output is written as plain CSV (commas, LF line ends, no byte-order mark) whatever
  // the input's, for a workbook made of it (WorkbookOutput).
  bool plainCsv = false;
  // Which sheet of a workbook to read.
  SourceOptions source = {};
  // The rate table of the user's that rooms are rated by; the built-in table where nothing is.
  std::shared_ptr<const RateLookup> rates = nullptr;
  // The units of the airflows by a table of the combined shape; the table's where nothing is.
  std::optional<RateUnits> units = std::nullopt;
  // How the systems' Ev is found by a table of the combined shape.
  EvMethod ev = EvMethod::Calculated;
};

using Messages = std::function<void(std::string_view message)>;

// Reads a room schedule, writes it back with each room's computed columns and the total (or
// with options.systems, each system's outdoor air), and tells every fault on report
// as "NAME:LINE: message" (NAME as the user gave the input), then a last line where rows were
// left out, or for a check, that all is good.
RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const Messages& report, RunOptions options = {});

// The same run over a schedule read whole (or what stopped its reading before the header),
// read with the rules the run needs. Without output, the rows are written nowhere: a printed
// report alone.
RunStatus RunDocument(const std::variant<ScheduleDocument, ReadStop>& read,
                      std::string_view inputName, const CsvOutput::Sink* output,
                      const Messages& report, RunOptions options = {});

// The rules a run reads rows by: sizing systems needs every room's supply.
RowRules RulesFor(RunOptions options);

// The whole rate table as a schedule without quantities: comma-separated, LF line ends.
bool WriteRateTable(const CsvOutput::Sink& output);

}  // namespace schedule
