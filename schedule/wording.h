#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the schedule's messages name things.
namespace schedule {

// A name as messages show it: 'Office Space'.
std::string Quoted(std::string_view name);

// "a", "a and b", "a, b and c", with last ("and", "or") before the last item.
std::string Listed(const std::vector<std::string>& items, std::string_view last);
// "a, b, c".
std::string CommaListed(const std::vector<std::string>& items);

// "1 room", "3 rooms", "1200 rooms": the count ungrouped, as messages and the report give it;
// the window groups it (GroupedCount of display_text.h).
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// Line numbers as messages list them: "lines 57, 58" ("line 57" alone); past ten, the first
// ten and how many more.
std::string LinesListed(const std::vector<long>& lines);

}  // namespace schedule
