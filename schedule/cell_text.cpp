/*
 * Turns what a workbook keeps in its cells into plain text: numbers, date serials, and strings
 * with escapes. Dates pass through a count of days from 1970-01-01, so DateText only adds the
 * serial to a base day and converts the sum back. The conversions that can fail return an empty
 * optional. None of the functions keeps state, so they may be called in any order.
 */
#include "schedule/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace schedule {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (the civil
// calendar algorithms of Howard Hinnant, in the public domain).
long DaysFromCivil(long year, unsigned month, unsigned day) {
  // The year is taken to start in March, so that the leap day falls at its end and one formula
  // gives the days before each month. For 1970-01-01 the year becomes 1969, dayOfYear 306 and the
  // sum 719468, which the last subtraction brings to 0.
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

std::string CivilFromDays(long days) {
  days += 719468;
  // Integer division truncates toward zero, so a negative count is moved down first to land in the
  // era before.
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
  const long year = static_cast<long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  char text[48];
  std::snprintf(text, sizeof text, "%04ld-%02u-%02u", year, month, day);
  return text;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code unit of an escape _xHHHH_ at the start of text.
std::optional<char32_t> EscapeAt(std::string_view text) {
  if (text.size() < 7 || !text.starts_with("_x") || text[6] != '_') {
    return std::nullopt;
  }
  unsigned value = 0;
  // Unless all four characters are hexadecimal digits, end stops short of the closing underscore
  // and the text stays literal, as with _x00G0_.
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + 6, value, 16);
  if (error != std::errc() || end != text.data() + 6) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

bool IsBuiltInDate(int formatId) {
  // 14 to 17 dates, 22 date and time: the built-in formats every locale shares.
  return (formatId >= 14 && formatId <= 17) || formatId == 22;
}

}  // namespace

std::optional<std::string> NumberText(std::string_view stored) {
  double value = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  // from_chars also reads inf and nan, which are refused here, as is text with anything after the
  // number.
  if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

std::optional<std::string> DateText(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < (date1904 ? 0 : 1) || serial >= 2958466) {
    return std::nullopt;
  }
  const auto day = static_cast<long>(std::floor(serial));
  if (date1904) {
    return CivilFromDays(DaysFromCivil(1904, 1, 1) + day);
  }
  // 1900 had no leap day, so the calendar code can't produce this date. Its neighbours come out as
  // 1900-02-28 for day 59 and 1900-03-01 for day 61.
  if (day == 60) {
    return "1900-02-29";
  }
  // Before that day, counted from 1899-12-31; after it, one day less (from 1899-12-30).
  return CivilFromDays(DaysFromCivil(1899, 12, day < 60 ? 31 : 30) + day);
}

bool IsDateFormat(int formatId, std::string_view code) {
  if (code.empty()) {
    return IsBuiltInDate(formatId);
  }
  bool quoted = false;
  bool bracketed = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
    } else if (bracketed) {
      bracketed = c != ']';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      bracketed = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character stands for itself
    } else if (c == ';') {
      return false;
    } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
      // An m is not looked for, since it also stands for minutes: h:mm is no date here.
      return true;
    }
  }
  return false;
}

std::string Unescaped(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) {
    return std::string(text);
  }
  std::string read;
  read.reserve(text.size());
  while (!text.empty()) {
    const auto escape = EscapeAt(text);
    if (!escape) {
      read += text.front();
      text.remove_prefix(1);
      continue;
    }
    // The character decoded is not scanned again, so _x005F_x000D_ reads as the literal text
    // _x000D_.
    text.remove_prefix(7);
    char32_t c = *escape;
    if (c >= 0xD800 && c <= 0xDBFF) {
      const auto low = EscapeAt(text);
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        // For _xD83D__xDE00_ this is 0x10000 + 0xF400 + 0x200 = U+1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
        text.remove_prefix(7);
      }
    }
    // A surrogate left without its partner has no UTF-8 form, so U+FFFD takes its place.
    AppendUtf8(read, c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c);
  }
  return read;
}

}  // namespace schedule
