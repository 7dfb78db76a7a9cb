#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a workbook's stored values read as the text of a schedule's fields.
namespace schedule {

// The shortest decimal that reads back as the same double: 8.2 for the double nearest 8.2,
// which a workbook may store as 8.1999999999999993. Nothing for text that is no number.
std::optional<std::string> NumberText(std::string_view stored);

// A date serial as YYYY-MM-DD, the time of day left out: in the 1900 system day 1 is
// 1900-01-01 and day 60 the 1900-02-29 that spreadsheets keep for compatibility; in the 1904
// system day 0 is 1904-01-01. Nothing outside the years 1900 (1904) to 9999.
std::optional<std::string> DateText(double serial, bool date1904);

// The number format shows a date: a built-in date format, or a format code of its own whose
// first section holds a day or a year (text in quotes, escaped characters and [brackets] set
// aside).
bool IsDateFormat(int formatId, std::string_view code);

// A workbook's text with its escapes read: _xHHHH_ stands for the character U+HHHH (how
// control characters are stored, a carriage return as _x000D_), written here as UTF-8.
std::string Unescaped(std::string_view text);

}  // namespace schedule
