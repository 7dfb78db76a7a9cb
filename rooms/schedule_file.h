#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rooms/room_schedule.h"
#include "schedule/schedule_document.h"

namespace rooms {

// Takes the bytes of a file in order, a block at a time, as they are read.
using BytesRead = std::function<void(std::string_view bytes)>;

// Reads the schedule in a file whole, with the rules of the window (kRowRules, or RowRulesWith a
// table of the user's); why it can't be used where it can't (a file that can't be opened says so
// at line 0). bytesRead, where given, is handed the very bytes the schedule is read from, so that
// what they are can be told of the schedule without reading the file again, when it may have
// changed.
std::variant<schedule::ScheduleDocument, schedule::ReadStop> ReadScheduleFile(
    const std::string& path, const schedule::RowRules& rules = kRowRules,
    const BytesRead& bytesRead = {});

// The bytes the command line writes for these rows: the rows above the header, the header with
// the computed columns, every row (bad ones as they stand) and, withTotal, the total row.
std::string ScheduleBytes(const schedule::ScheduleHead& head, const schedule::ScheduleRows& rows,
                          bool withTotal);

// The same rows as a workbook (.xlsx); nothing, with error set, where one can't be made.
std::optional<std::string> ScheduleWorkbookBytes(const schedule::ScheduleHead& head,
                                                 const schedule::ScheduleRows& rows, bool withTotal,
                                                 std::string& error);

// The file is a workbook by its first bytes, whatever its name.
bool IsWorkbookFile(const std::string& path);

}  // namespace rooms
