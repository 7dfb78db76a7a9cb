#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ventilation {

// Blanks, tabs and line feeds are dropped wherever they stand in a quantity text.
inline constexpr std::string_view kQuantityBlanks = " \t\n";

// An ASCII digit; no other script's digits count.
bool IsDigit(char c);

// Where the number at the start of a text lies: [sign] digits with at most one "." among them,
// then optionally "E" or "e", [sign], one or more digits. An exponent marker counts only once a
// digit follows it.
struct NumberScan {
  std::size_t bodyStart = 0;  // the first character read after the sign
  std::size_t end = 0;        // one past the last character read, sign included
  bool negative = false;      // a "-" stood first
  bool hasDigit = false;      // a digit before the exponent
  bool blankInside = false;   // a dropped blank stands between two characters read
};

// Reads the text once, left to right. With dropBlanks, quantity blanks are passed over
// wherever they stand; without, the first blank ends the number.
NumberScan ScanNumber(std::string_view text, bool dropBlanks);

// The characters of the number after its sign, blanks and all: the text from bodyStart to end.
inline std::string_view NumberBody(std::string_view text, const NumberScan& scan) {
  return text.substr(scan.bodyStart, scan.end - scan.bodyStart);
}

}  // namespace ventilation
