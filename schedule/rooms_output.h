#pragma once

#include <gmpxx.h>

#include <optional>

#include "schedule/csv_output.h"
#include "schedule/schedule_reading.h"
#include "schedule/whole_cfm.h"

namespace schedule {

// Writes a schedule back as it is read, a row at a time: the rows above the header as they
// stand, then the header's columns and each room's with its computed columns (Basis, Rate,
// Airflow (cfm) and, with a supply column, Z), the names as the table spells them. Rows that are
// not rooms are copied as they stand, in place; an earlier run's total and blank rows are
// passed over; bad rows are left out, or with keepBadRows written as they stand with the
// computed cells empty.
class RoomsOutput : public ScheduleConsumer {
 public:
  RoomsOutput(CsvOutput::Sink sink, bool keepBadRows = false)
      : sink_(std::move(sink)), keepBadRows_(keepBadRows) {}

  void Head(const ScheduleHead& head) override;
  void Row(const CsvRow& row, const RowReading& reading) override;
  bool Wanted() const override { return !output_ || output_->Good(); }

  // The total row, when every room was good.
  void WriteTotal();
  bool Good() const { return !output_ || output_->Good(); }

 private:
  void Copy(const std::vector<std::string>& fields);

  CsvOutput::Sink sink_;
  bool keepBadRows_;
  std::optional<CsvOutput> output_;
  // The head is the reading's own, gone by the time the total is written.
  std::optional<ScheduleHead> head_;
  std::size_t computed_ = 0;
  WholeCfm total_;
  mpq_class zoneTotal_;  // the Voz of the rooms as written, by a table of the combined shape
};

}  // namespace schedule
