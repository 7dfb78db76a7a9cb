/*
 * Keeps an open schedule and the figures drawn from it in step without summing the rows anew at
 * each edit. The constructor counts once; after that an edit takes the row's old reading out with
 * Count(row, -1), replaces it, adds the new one with Count(row, +1) and tells systems_ what the
 * reading was before. Rows put in or taken out go the same way, with a blank reading on one side,
 * and Renumber moves the stored positions. Count works from the reading stored in document_, so
 * these steps can't change places.
 */
#include "rooms/room_schedule.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace rooms {

// Problems() counts the unreadable rest as well, so a schedule with a stop is not complete even if
// the rows before it are good.
bool RoomSchedule::Complete() const {
  const auto& systems = systems_.Systems();
  return Problems() == 0 && std::none_of(systems.begin(), systems.end(),
                                         [](const auto& system) { return system.DesignsDiffer(); });
}

// The rules hold a plain pointer, so the table has to outlive them; in a RoomSchedule, rates_ sees
// to that.
schedule::RowRules RowRulesWith(const schedule::RateLookup* rates) {
  schedule::RowRules rules = kRowRules;
  rules.rates = rates;
  return rules;
}

// Members are initialised in the order the class declares them, and that order matters: rules_
// points into the table rates_ holds, and systems_ reads the rows already moved into document_.
RoomSchedule::RoomSchedule(schedule::ScheduleDocument document,
                           std::shared_ptr<const schedule::RateLookup> rates)
    : rates_(std::move(rates)),
      rules_(RowRulesWith(rates_.get())),
      document_(std::move(document)),
      systems_(document_.rows, document_.head.columns.supply.has_value(),
               document_.head.columns.combined) {
  // Summed in a machine word while it fits, made a GMP integer once at the end, as the command
  // line sums its total.
  schedule::WholeCfm total;
  for (std::size_t row = 0; row < document_.rows.size(); ++row) {
    const schedule::RowReading& reading = document_.rows[row].reading;
    if (reading.kind == schedule::RowKind::Room) {
      ++rooms_;
      total += reading.room.airflow;
      if (reading.room.zone) {
        totalVoz_ += reading.room.zone->vozWritten;
      }
    } else if (reading.kind == schedule::RowKind::Bad) {
      ++rooms_;
      // Rows come in ascending order, so the end is the right hint and the set needs no search.
      badRows_.insert(badRows_.end(), row);
    }
  }
  totalAirflow_ = total.Exact();
}

// Adds the row's stored reading to the figures or takes it out. A bad row counts as a room but
// brings no airflow; kinds other than Room and Bad change nothing. When a room of airflow 120
// turns bad, -1 takes off one room and 120, and +1 adds one room and a bad row, so rooms_ ends
// where it was. The totals are exact GMP numbers, so repeated edits leave no rounding behind.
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
    if (reading.room.zone) {
      totalVoz_ += sign * reading.room.zone->vozWritten;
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
  // The new fields are already in place when ReadRow runs; the old reading is kept for systems_,
  // which needs both sides of the change.
  const schedule::RowReading before = std::exchange(
      changed.reading,
      schedule::ReadRow(changed.row, columns, document_.head.dialect.separator, rules_));
  Count(row, +1);
  systems_.RowChanged(document_.rows, row, before);
}

namespace {
// Marks a removed row in a table of new positions, so no row can have this value as its position.
constexpr std::uint32_t kGone = UINT32_MAX;

// What changes of many rows touched, gathered as each is made: the systems any of them touched,
// or every system where one added, removed or reordered systems. A room put in touches its own
// system alone, so the systems table redraws one row, not all of them.
class Touches {
 public:
  void After(const SystemTally& systems) {
    reordered_ = reordered_ || systems.Reordered();
    positions_.insert(positions_.end(), systems.Touched().begin(), systems.Touched().end());
  }
  void Leave(SystemTally& systems) { systems.Touch(std::move(positions_), reordered_); }

 private:
  std::vector<std::size_t> positions_;
  bool reordered_ = false;
};

}  // namespace

schedule::ScheduleRow RoomSchedule::NewRow(std::vector<std::string> fields) const {
  schedule::ScheduleRow row;
  row.row.line = 0;
  row.row.fields = std::move(fields);
  row.reading =
      schedule::ReadRow(row.row, document_.head.columns, document_.head.dialect.separator, rules_);
  return row;
}

// Moved rows keep their order, so the new positions ascend as the old ones do. None may be kGone
// here: RemoveRows takes its rows out of badRows_ first.
void RoomSchedule::Renumber(const std::vector<std::uint32_t>& newPositionOf) {
  std::set<std::size_t> bad;
  for (const std::size_t row : badRows_) {
    bad.insert(bad.end(), newPositionOf[row]);
  }
  badRows_ = std::move(bad);
  systems_.Renumber(newPositionOf);
}

void RoomSchedule::InsertRows(std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows) {
  if (rows.empty()) {
    return;
  }
  auto& all = document_.rows;
  std::vector<std::uint32_t> newPositionOf(all.size());
  std::vector<std::size_t> positions;
  std::vector<schedule::RowReading> readings;
  positions.reserve(rows.size());
  readings.reserve(rows.size());
  for (auto& [position, row] : rows) {
    positions.push_back(position);
    // The readings are set aside so that the rows go in blank, and systems_ can then be told of
    // them one at a time.
    readings.push_back(std::exchange(row.reading, {}));
  }
  // The old rows fill the places between the new ones, in order.
  std::size_t next = 0;
  // With three old rows and new ones at positions 1 and 2, old row 0 stays at 0; at old row 1 both
  // new positions are passed, so it moves to 3, and old row 2 to 4.
  for (std::size_t old = 0; old < newPositionOf.size(); ++old) {
    while (next < positions.size() && positions[next] <= old + next) {
      ++next;
    }
    newPositionOf[old] = static_cast<std::uint32_t>(old + next);
  }
  all.Insert(std::move(rows));
  // Before the new rows are counted: badRows_ still holds old positions only, and a new one added
  // earlier would be moved by mistake.
  Renumber(newPositionOf);
  // Each row comes in as a change from a blank row to what it was read as.
  Touches touches;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::size_t row = positions[i];
    all[row].reading = std::move(readings[i]);
    Count(row, +1);
    systems_.RowChanged(all, row, schedule::RowReading{});
    touches.After(systems_);
  }
  touches.Leave(systems_);
}

std::vector<schedule::ScheduleRow> RoomSchedule::RemoveRows(
    const std::vector<std::size_t>& positions) {
  auto& all = document_.rows;
  // Each row goes out as a change to a blank row.
  Touches touches;
  for (const std::size_t row : positions) {
    // While the rows still stand at their old positions and the reading is still there to be taken
    // out.
    Count(row, -1);
    const schedule::RowReading was = std::exchange(all[row].reading, {});
    systems_.RowChanged(all, row, was);
    touches.After(systems_);
    // Put back for the caller, who gets the rows as they were read and can insert them again.
    all[row].reading = was;
  }
  std::vector<std::uint32_t> newPositionOf(all.size(), kGone);
  std::size_t next = 0;
  for (std::size_t row = 0; row < all.size(); ++row) {
    // Taking rows 1 and 3 out of five leaves row 0 at 0, row 2 at 1 and row 4 at 2. Positions must
    // ascend, or a row would be missed.
    if (next < positions.size() && positions[next] == row) {
      ++next;
    } else {
      newPositionOf[row] = static_cast<std::uint32_t>(row - next);
    }
  }
  std::vector<schedule::ScheduleRow> removed = all.Remove(positions);
  Renumber(newPositionOf);
  touches.Leave(systems_);
  return removed;
}

void RoomSchedule::SetManyFields(
    std::vector<std::pair<std::size_t, std::vector<std::string>>> rows) {
  Touches touches;
  // Rows are read again one by one, in the order given; their positions do not move.
  for (auto& [row, fields] : rows) {
    SetFields(row, std::move(fields));
    touches.After(systems_);
  }
  touches.Leave(systems_);
}

std::optional<std::size_t> RoomSchedule::RowOfLine(long line) const {
  // The file's rows in the order of their lines, with the window's own (line 0) among them.
  const auto& rows = document_.rows;
  // A line of 0 would find the first row the window put in, not a row of the file.
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [line](const auto& row) { return row.row.line == line; });
  if (found == rows.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - rows.begin());
}

// Works on a copy, so the schedule given stays as it is, also when the header can't be read.
std::variant<std::shared_ptr<RoomSchedule>, std::string> RatedAnew(
    const RoomSchedule& schedule, std::shared_ptr<const schedule::RateLookup> rates) {
  const schedule::RowRules rules = RowRulesWith(rates.get());
  schedule::ScheduleDocument document = schedule.Document();
  auto columns = schedule::ReadHeader(document.head.header.fields, schedule::HeaderRulesOf(rules));
  if (auto* message = std::get_if<std::string>(&columns)) {
    return std::move(*message);
  }
  document.head.columns = std::get<schedule::Columns>(std::move(columns));
  for (schedule::ScheduleRow& row : document.rows) {
    row.reading =
        schedule::ReadRow(row.row, document.head.columns, document.head.dialect.separator, rules);
  }
  // The new schedule makes its own rules from the table and counts its figures from the start.
  return std::make_shared<RoomSchedule>(std::move(document), std::move(rates));
}

}  // namespace rooms
