/*
 * Trims and compares text byte by byte without copying it; a trimmed result is a view into the
 * caller's text and must not outlive it.
 */
#include "text.h"

#include <algorithm>

namespace ventilation {

std::string_view TrimEnds(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  // With nothing but blanks, first is npos, and substr would throw.
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

}  // namespace ventilation
