#pragma once

#include <string_view>

// What the schedule makes of the text in a field.
namespace schedule {

// A blank as spreadsheets write them: a space, a tab, or a no-break space (U+00A0 in UTF-8),
// which pasted names often carry. Returns its length in bytes at the start of text, 0 for none.
std::size_t BlankAt(std::string_view text);

// The text without blanks at its ends.
std::string_view TrimBlanks(std::string_view text);

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text);

}  // namespace schedule
