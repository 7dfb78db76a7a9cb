#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "rooms/system_tally.h"
#include "schedule/schedule_document.h"

namespace rooms {

// The window sizes the systems of any schedule with a supply column, as the printed report and
// --systems do: there a room with an empty supply is a problem.
inline constexpr schedule::RowRules kRowRules{.supplyRequired = true};

// The same rules with the rooms rated by a table of the user's; the built-in table where rates
// is null. The table's own units are the airflows'.
schedule::RowRules RowRulesWith(const schedule::RateLookup* rates);

// A schedule open for editing: its rows as read, and the figures that follow from them (rooms,
// problems, systems, the total), kept up to date row by row. Every row is read by the schedule
// library's ReadRow, the one reading the command line makes.
class RoomSchedule {
 public:
  // The document as read with the rates given (RowRulesWith), which it keeps as long as its rows
  // name their entries; the built-in table where rates is null.
  explicit RoomSchedule(schedule::ScheduleDocument document,
                        std::shared_ptr<const schedule::RateLookup> rates = nullptr);

  const schedule::ScheduleHead& Head() const { return document_.head; }
  const schedule::ScheduleRows& Rows() const { return document_.rows; }
  // Where the file stopped being CSV, if it did: the rows past it were never read.
  const std::optional<schedule::ReadStop>& Stop() const { return document_.stop; }
  bool WithSupply() const { return document_.head.columns.supply.has_value(); }
  bool WithDesign() const { return document_.head.columns.design.has_value(); }
  bool HasSystems() const { return document_.HasSystems(); }
  // The table of the user's that the rooms are rated by; null for the built-in table.
  const std::shared_ptr<const schedule::RateLookup>& Rates() const { return rates_; }
  // The rooms are rated per person and per area (Vbz, Voz), their systems by the multiple-zone
  // procedure.
  bool Combined() const { return document_.head.columns.combined; }
  const schedule::RowRules& Rules() const { return rules_; }

  // Puts new fields in a row and reads it again; its system and the totals follow.
  void SetFields(std::size_t row, std::vector<std::string> fields);
  // The same for many rows at once; afterwards every system counts as touched.
  void SetManyFields(std::vector<std::pair<std::size_t, std::vector<std::string>>> rows);

  // A row to insert, read from these fields: a row put in by the window has no line in the
  // file (line 0) until it is saved.
  schedule::ScheduleRow NewRow(std::vector<std::string> fields) const;
  // Puts rows in, each at its position among the rows once all are in (ascending), as they
  // were read; the figures follow. One pass over the rows whatever their number.
  void InsertRows(std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows);
  // Takes out the rows at these positions (ascending) and gives them back, as read.
  std::vector<schedule::ScheduleRow> RemoveRows(const std::vector<std::size_t>& positions);

  // The row that starts on this line of the file, if one does.
  std::optional<std::size_t> RowOfLine(long line) const;
  // The schedule as it stands now, for the printed report.
  const schedule::ScheduleDocument& Document() const { return document_; }

  // Rooms and bad rows, and the rows past a stop counted as one bad row, as the command line
  // counts them.
  std::size_t Rooms() const { return rooms_ + (document_.stop ? 1 : 0); }
  std::size_t Problems() const { return badRows_.size() + (document_.stop ? 1 : 0); }
  // No problem, and no system whose rows schedule two design outdoor airs: the command line
  // writes a total, and the report can be printed.
  bool Complete() const;
  const std::set<std::size_t>& BadRows() const { return badRows_; }
  // The sum of the good rooms' airflows.
  const mpz_class& TotalAirflow() const { return totalAirflow_; }
  // By a table of the combined shape: the sum of the good rooms' Voz as written, in the table's
  // units, as the Total row writes it.
  const mpq_class& TotalVoz() const { return totalVoz_; }
  const SystemTally& Systems() const { return systems_; }

 private:
  void Count(std::size_t row, int sign);
  // The rows moved as newPositionOf says (kGone for a row taken out).
  void Renumber(const std::vector<std::uint32_t>& newPositionOf);

  std::shared_ptr<const schedule::RateLookup> rates_;
  schedule::RowRules rules_;
  schedule::ScheduleDocument document_;
  std::size_t rooms_ = 0;
  std::set<std::size_t> badRows_;
  mpz_class totalAirflow_;
  mpq_class totalVoz_;
  SystemTally systems_;
};

// The schedule's rows as they stand, read again with other rates (null: the built-in table), the
// header too, whose columns the rates decide; every row stays at its position. Why not, where
// the header can't be read with those rates.
std::variant<std::shared_ptr<RoomSchedule>, std::string> RatedAnew(
    const RoomSchedule& schedule, std::shared_ptr<const schedule::RateLookup> rates);

}  // namespace rooms
