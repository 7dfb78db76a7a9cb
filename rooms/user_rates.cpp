/*
 * Turns a rate table file into a shared, read-only lookup, or into the messages of its faults, and
 * picks the name to show for a lookup.
 */
#include "rooms/user_rates.h"

#include <filesystem>

#include "schedule/rate_file.h"

namespace rooms {

std::variant<std::shared_ptr<const schedule::RateLookup>, std::vector<std::string>> ReadUserRates(
    const std::string& path) {
  auto read = schedule::ReadRateTableFile(path);
  if (auto* faults = std::get_if<schedule::RateTableFaults>(&read)) {
    return std::move(faults->messages);
  }
  return std::make_shared<const schedule::RateLookup>(
      std::get<schedule::RateTable>(std::move(read)));
}

std::string RatesName(const schedule::RateLookup* rates) {
  // A lookup without a source table is named as the built-in one, just like null.
  const schedule::RateTable* table = rates != nullptr ? rates->Source() : nullptr;
  if (table == nullptr) {
    return "the built-in table (Standard 62-1989)";
  }
  if (!table->name.empty()) {
    return table->name;
  }
  return std::filesystem::path(table->fileName).filename().string();
}

}  // namespace rooms
