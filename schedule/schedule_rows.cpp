#include "schedule/schedule_rows.h"

namespace schedule {

ScheduleRows::ScheduleRows(const ScheduleRows& other) {
  places_.reserve(other.size());
  for (const ScheduleRow& row : other) {
    push_back(row);
  }
}

ScheduleRows& ScheduleRows::operator=(const ScheduleRows& other) {
  if (this != &other) {
    ScheduleRows copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void ScheduleRows::push_back(ScheduleRow row) {
  places_.push_back(std::make_unique<ScheduleRow>(std::move(row)));
}

void ScheduleRows::Insert(std::vector<std::pair<std::size_t, ScheduleRow>> rows) {
  Places merged;
  merged.reserve(places_.size() + rows.size());
  auto next = rows.begin();
  auto old = places_.begin();
  while (next != rows.end() || old != places_.end()) {
    if (next != rows.end() && (next->first == merged.size() || old == places_.end())) {
      merged.push_back(std::make_unique<ScheduleRow>(std::move(next++->second)));
    } else {
      merged.push_back(std::move(*old++));
    }
  }
  places_ = std::move(merged);
}

std::vector<ScheduleRow> ScheduleRows::Remove(const std::vector<std::size_t>& positions) {
  std::vector<ScheduleRow> removed;
  removed.reserve(positions.size());
  std::size_t kept = 0;
  auto next = positions.begin();
  for (std::size_t row = 0; row < places_.size(); ++row) {
    if (next != positions.end() && *next == row) {
      removed.push_back(std::move(*places_[row]));
      ++next;
    } else {
      places_[kept++] = std::move(places_[row]);
    }
  }
  places_.resize(kept);
  return removed;
}

}  // namespace schedule
