#include "schedule/wording.h"

namespace schedule {

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

std::string Listed(const std::vector<std::string>& items, std::string_view last) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      listed += i + 1 == items.size() ? " " + std::string(last) + " " : ", ";
    }
    listed += items[i];
  }
  return listed;
}

}  // namespace schedule
