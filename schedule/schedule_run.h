#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

#include "schedule/csv_output.h"
#include "schedule/schedule_reading.h"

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
  // Write nothing: read and check every row, with the same messages and outcome.
  bool check = false;
  // A room with an empty supply is bad, as it is for systems, whatever is written: the printed
  // report sizes the systems of any schedule with a supply column.
  bool suppliesRequired = false;
  // The rooms go nowhere (a printed report alone): rows that are not rooms are not copied.
  bool roomsUnwritten = false;
  // The output is written as plain CSV (commas, LF line ends, no byte-order mark) whatever
  // the input's, for a workbook made of it (WorkbookOutput).
  bool plainCsv = false;
  // Which sheet of a workbook to read.
  SourceOptions source = {};
};

// Reads a room schedule, writes it back with each room's computed columns and the total (or
// with options.systems, each system's outdoor air), and tells every fault on report
// as "NAME:LINE: message" (NAME as the user gave the input), then a last line where rows were
// left out, or for a check, that all is good.
RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const std::function<void(std::string_view message)>& report,
                      RunOptions options = {});

// The whole rate table as a schedule without quantities: comma-separated, LF line ends.
bool WriteRateTable(const CsvOutput::Sink& output);

}  // namespace schedule
