#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the schedule's messages name things.
namespace schedule {

// A name as messages show it: 'Office Space'.
std::string Quoted(std::string_view name);

// "a", "a and b", "a, b and c", with last ("and", "or") before the last item.
std::string Listed(const std::vector<std::string>& items, std::string_view last);

}  // namespace schedule
