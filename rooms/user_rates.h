#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "schedule/name_match.h"

namespace rooms {

// A rate table of the user's, read from its file for the window to rate rooms by, or each fault
// as the command line names it ("FILE:LINE: message").
std::variant<std::shared_ptr<const schedule::RateLookup>, std::vector<std::string>> ReadUserRates(
    const std::string& path);

// The rates as the window names them: a table's first title row, else its file name without
// the folders; the built-in table where rates is null.
std::string RatesName(const schedule::RateLookup* rates);

}  // namespace rooms
