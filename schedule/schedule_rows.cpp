/*
 * Changes the list of rows by moving pointers, so that rows which stay keep their addresses.
 * Insert and Remove each have a short way for neighbouring positions and a single pass over the
 * whole list for scattered ones. Both rely on ascending positions and don't check them.
 */
#include "schedule/schedule_rows.h"

namespace schedule {

// The pointers can't be copied, so each row is copied into a place of its own.
ScheduleRows::ScheduleRows(const ScheduleRows& other) {
  places_.reserve(other.size());
  for (const ScheduleRow& row : other) {
    push_back(row);
  }
}

ScheduleRows& ScheduleRows::operator=(const ScheduleRows& other) {
  if (this != &other) {
    // The copy is made in full before the old rows go: if it throws, they are still there.
    ScheduleRows copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void ScheduleRows::push_back(ScheduleRow row) {
  places_.push_back(std::make_unique<ScheduleRow>(std::move(row)));
}

namespace {

// Positions 4, 5, 6 are one run; 4, 6 and 4, 4 are not. An empty list counts as one too, so
// callers rule it out before they use the first position.
template <typename Positions, typename PositionOf>
bool OneRun(const Positions& positions, PositionOf positionOf) {
  for (std::size_t i = 1; i < positions.size(); ++i) {
    if (positionOf(positions[i]) != positionOf(positions[0]) + i) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ScheduleRows::Insert(std::vector<std::pair<std::size_t, ScheduleRow>> rows) {
  // Rows next to each other, as the window puts them in, go in where they stand; the pointers
  // past them move once.
  if (!rows.empty() && OneRun(rows, [](const auto& row) { return row.first; })) {
    Places run;
    run.reserve(rows.size());
    for (auto& [position, row] : rows) {
      run.push_back(std::make_unique<ScheduleRow>(std::move(row)));
    }
    places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(rows.front().first),
                   std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    return;
  }
  Places merged;
  merged.reserve(places_.size() + rows.size());
  auto next = rows.begin();
  auto old = places_.begin();
  while (next != rows.end() || old != places_.end()) {
    // Positions count in the merged list: X at 1 and Y at 3 put into A, B, C give A, X, B, Y, C.
    // Once the old rows run out, the remaining new ones follow whatever their positions.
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
  if (!positions.empty() && OneRun(positions, [](std::size_t position) { return position; })) {
    const auto first = places_.begin() + static_cast<std::ptrdiff_t>(positions.front());
    const auto last = first + static_cast<std::ptrdiff_t>(positions.size());
    for (auto place = first; place != last; ++place) {
      // The row's contents move out first; the erase below then destroys the emptied rows.
      removed.push_back(std::move(**place));
    }
    places_.erase(first, last);
    return removed;
  }
  std::size_t kept = 0;
  auto next = positions.begin();
  for (std::size_t row = 0; row < places_.size(); ++row) {
    // A position that is repeated or out of order is never met again, and holds back those after
    // it.
    if (next != positions.end() && *next == row) {
      removed.push_back(std::move(*places_[row]));
      ++next;
    } else {
      // kept never passes row, so no unread pointer is overwritten. Taking 1 and 3 from A, B, C,
      // D, E leaves A, C, E in front, and the resize drops the last two places.
      places_[kept++] = std::move(places_[row]);
    }
  }
  places_.resize(kept);
  return removed;
}

}  // namespace schedule
