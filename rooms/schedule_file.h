#pragma once

#include <string>
#include <variant>
#include <vector>

#include "schedule/schedule_document.h"

namespace rooms {

// Reads the schedule in a file whole, with the rules of the window (kRowRules); why it can't be
// used where it can't (a file that can't be opened says so at line 0).
std::variant<schedule::ScheduleDocument, schedule::ReadStop> ReadScheduleFile(
    const std::string& path);

// The bytes the command line writes for these rows: the rows above the header, the header with
// the computed columns, every row (bad ones as they stand) and, withTotal, the total row.
std::string ScheduleBytes(const schedule::ScheduleHead& head,
                          const std::vector<schedule::ScheduleRow>& rows, bool withTotal);

}  // namespace rooms
