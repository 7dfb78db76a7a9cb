#include "number_scan.h"

#include <algorithm>

namespace ventilation {
namespace {

bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;  // one test where two would do the same
}

bool IsSign(char c) {
  return c == '+' || c == '-';
}

// One past the run of digits that starts at i. A pasted text may hold a great many of them, and
// the standard search tests them faster than a loop of ours (the 2x-of-from_chars target).
std::size_t EndOfDigits(std::string_view text, std::size_t i) {
  return static_cast<std::size_t>(
      std::find_if_not(text.begin() + i, text.end(), [](char c) { return IsDigit(c); }) -
      text.begin());
}

bool IsQuantityBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::string_view TrimEnds(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

NumberScan ScanNumber(std::string_view text, bool dropBlanks) {
  enum class Part { Sign, Mantissa, ExponentMarker, ExponentSign, ExponentDigits };
  NumberScan scan;
  Part part = Part::Sign;
  bool seenPoint = false;
  bool bodyStarted = false;
  bool blankPending = false;  // a blank passed over since the last character read
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (dropBlanks && IsQuantityBlank(c)) {
      blankPending = scan.end > 0;
      continue;
    }
    bool read = true;  // the exponent marker and its sign are read only once a digit follows
    switch (part) {
      case Part::Sign:
        part = Part::Mantissa;
        if (IsSign(c)) {
          scan.negative = c == '-';
          break;
        }
        [[fallthrough]];
      case Part::Mantissa:
        if (!bodyStarted) {
          bodyStarted = true;
          scan.bodyStart = i;
        }
        if (IsDigit(c)) {
          scan.hasDigit = true;
          i = EndOfDigits(text, i) - 1;
        } else if (c == '.' && !seenPoint) {
          seenPoint = true;
        } else if (c == 'e' || c == 'E') {
          part = Part::ExponentMarker;
          read = false;
        } else {
          return scan;
        }
        break;
      case Part::ExponentMarker:
        if (IsSign(c)) {
          part = Part::ExponentSign;
          read = false;
          break;
        }
        [[fallthrough]];
      case Part::ExponentSign:
      case Part::ExponentDigits:
        if (!IsDigit(c)) {
          return scan;
        }
        part = Part::ExponentDigits;
        i = EndOfDigits(text, i) - 1;
        break;
    }
    if (read) {
      scan.blankInside = scan.blankInside || blankPending;
      blankPending = false;
      scan.end = i + 1;
    }
  }
  return scan;
}

std::string_view NumberBody(std::string_view text, const NumberScan& scan, std::string& storage) {
  const std::string_view body = text.substr(scan.bodyStart, scan.end - scan.bodyStart);
  if (!scan.blankInside) {
    return body;
  }
  storage.reserve(body.size());
  for (const char c : body) {
    if (!IsQuantityBlank(c)) {
      storage.push_back(c);
    }
  }
  return storage;
}

}  // namespace ventilation
