#include "rooms/room_schedule.h"

#include <algorithm>
#include <utility>

namespace rooms {

bool RoomSchedule::Complete() const {
  const auto& systems = systems_.Systems();
  return Problems() == 0 && std::none_of(systems.begin(), systems.end(),
                                         [](const auto& system) { return system.DesignsDiffer(); });
}

RoomSchedule::RoomSchedule(schedule::ScheduleDocument document)
    : document_(std::move(document)),
      systems_(document_.rows, document_.head.columns.supply.has_value()) {
  // Summed in a machine word while it fits, made a GMP integer once at the end, as the command
  // line sums its total.
  schedule::WholeCfm total;
  for (std::size_t row = 0; row < document_.rows.size(); ++row) {
    const schedule::RowReading& reading = document_.rows[row].reading;
    if (reading.kind == schedule::RowKind::Room) {
      ++rooms_;
      total += reading.room.airflow;
    } else if (reading.kind == schedule::RowKind::Bad) {
      ++rooms_;
      badRows_.insert(badRows_.end(), row);
    }
  }
  totalAirflow_ = total.Exact();
}

void RoomSchedule::Count(std::size_t row, int sign) {
  const schedule::RowReading& reading = document_.rows[row].reading;
  if (reading.kind == schedule::RowKind::Room) {
    rooms_ += static_cast<std::size_t>(sign > 0 ? 1 : -1);
    const mpz_class airflow = reading.room.airflow.Exact();
    if (sign > 0) {
      totalAirflow_ += airflow;
    } else {
      totalAirflow_ -= airflow;
    }
  } else if (reading.kind == schedule::RowKind::Bad) {
    rooms_ += static_cast<std::size_t>(sign > 0 ? 1 : -1);
    if (sign > 0) {
      badRows_.insert(row);
    } else {
      badRows_.erase(row);
    }
  }
}

void RoomSchedule::SetFields(std::size_t row, std::vector<std::string> fields) {
  schedule::ScheduleRow& changed = document_.rows[row];
  Count(row, -1);
  changed.row.fields = std::move(fields);
  const schedule::Columns& columns = document_.head.columns;
  const schedule::RowReading before = std::exchange(
      changed.reading,
      schedule::ReadRow(changed.row, columns, document_.head.dialect.separator, kRowRules));
  Count(row, +1);
  systems_.RowChanged(document_.rows, row, before);
}

std::optional<std::size_t> RoomSchedule::RowOfLine(long line) const {
  const auto& rows = document_.rows;
  const auto found = std::lower_bound(
      rows.begin(), rows.end(), line,
      [](const schedule::ScheduleRow& row, long wanted) { return row.row.line < wanted; });
  if (found == rows.end() || found->row.line != line) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - rows.begin());
}

}  // namespace rooms
