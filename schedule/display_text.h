#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/exact_decimal.h"

// A schedule's figures and fields as people read them in the window and in the printed report,
// in UTF-8: the same figures as the CSV outputs, with thousands separators, and fields of any
// encoding as text. Free of Qt, so that anything showing a schedule shows it the same way.
namespace schedule {

// A plain decimal number with its whole part grouped by thousands: "10500.5" gives "10,500.5".
// Any other text (a name, "1e3", "") stands as it is.
std::string Grouped(std::string_view number);

// An exact decimal in plain digits, grouped: 5005 x 10^-1 gives "500.5", 15 x 10^2 "1,500".
std::string DecimalText(const ExactDecimal& value);

// A rational that ends in decimals (any sum of decimals does), in plain digits, grouped; one
// that does not, to three decimals.
std::string DecimalText(const mpq_class& value);

// A title row above the header as one line: "Project: Elm Street School" for the fields
// "Project" and "Elm Street School", a single field alone, the fields after the first joined by
// ", ". Nothing for a row of blanks or a "sep=" line. The fields' bytes are kept: Utf8Text
// makes the line text.
std::optional<std::string> TitleLine(const std::vector<std::string>& fields);

// one for a count of 1, many for any other count: "room" or "rooms", "has" or "have".
std::string_view OneOrMany(std::size_t count, std::string_view one, std::string_view many);

// A count and its noun, the count grouped: "1 room", "3 rooms", "1,200 rooms".
std::string GroupedCount(std::size_t count, std::string_view one, std::string_view many);

// A field's text in UTF-8, whatever its encoding. A field of well-formed UTF-8 stands as it is;
// any other is read byte for byte as Windows-1252, as spreadsheets on Windows write it (0xE9 is
// U+00E9, e acute; 0x80 U+20AC, the euro sign), the five bytes that Windows-1252 leaves
// undefined as in Latin-1. The field is read one way throughout: in a Windows-1252 field,
// "\xC3\xA9" is two letters, not one.
std::string Utf8Text(std::string_view field);

}  // namespace schedule
