#pragma once

#include <string_view>

// Small helpers for names and fields as people type them. ASCII only: the table's names are
// ASCII, and no other script's letters fold.
namespace ventilation {

// The text without the given blank characters at its ends.
std::string_view TrimEnds(std::string_view text, std::string_view blanks);

// An ASCII capital letter in lower case; every other byte as it is.
char AsciiLower(char c);

// The same text but for the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace ventilation
