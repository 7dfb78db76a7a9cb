#pragma once

#include <algorithm>
#include <vector>

// Values kept in order in a vector, for the rows of a system and the lines of its bad rooms:
// they come in order as a schedule is read, and one at a time as it is edited.
namespace schedule {

template <typename T>
void InsertSorted(std::vector<T>& values, T value) {
  if (values.empty() || values.back() < value) {
    values.push_back(value);  // as a schedule is read, row after row
  } else {
    values.insert(std::lower_bound(values.begin(), values.end(), value), value);
  }
}

template <typename T>
void EraseSorted(std::vector<T>& values, T value) {
  const auto found = std::lower_bound(values.begin(), values.end(), value);
  if (found != values.end() && *found == value) {
    values.erase(found);
  }
}

}  // namespace schedule
