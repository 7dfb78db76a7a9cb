/*
 * Turns a schedule's readings into output rows as they arrive and adds up the airflow on the way.
 * Head comes first, since it makes the output and keeps the head that Row and WriteTotal rely on.
 * WriteTotal comes last and writes what Row has summed, in one of two sums: one for rooms with a
 * zone, one for the rest.
 */
#include "schedule/rooms_output.h"

#include "schedule/computed_columns.h"
#include "schedule/zone_procedure.h"

namespace schedule {
namespace {

// The total stands under Airflow (cfm), the third computed column.
constexpr std::size_t kAirflowComputed = 2;
// By a table of the combined shape, under Voz, the second.
constexpr std::size_t kVozComputed = 1;

}  // namespace

void RoomsOutput::Copy(const std::vector<std::string>& fields) {
  for (const std::string& field : fields) {
    output_->Field(field);
  }
  output_->EndRow();
}

void RoomsOutput::Head(const ScheduleHead& head) {
  head_ = head;
  output_.emplace(head.dialect, sink_);
  for (const CsvRow& title : head.titles) {
    Copy(title.fields);
  }
  for (const std::size_t i : head.columns.kept) {
    output_->Field(head.header.fields[i]);
  }
  const auto computed = head.columns.Computed();
  computed_ = computed.size();
  for (const std::string_view name : computed) {
    output_->Field(name);
  }
  output_->EndRow();
}

void RoomsOutput::Row(const CsvRow& row, const RowReading& reading) {
  const Columns& columns = head_->columns;
  switch (reading.kind) {
    case RowKind::Blank:
    case RowKind::EarlierTotal:
      return;
    case RowKind::SheetTotal:
    case RowKind::Note:
    case RowKind::Heading:
      Copy(row.fields);
      return;
    case RowKind::Bad:
      if (keepBadRows_) {
        Copy(row.fields);
      }
      return;
    case RowKind::Room:
      break;
  }
  const Room& room = reading.room;
  for (const std::size_t i : columns.kept) {
    if (i == columns.applicationClass) {
      output_->Field(room.entry->applicationClass);
    } else if (i == columns.specificApplication) {
      output_->Field(room.entry->specificApplication);
    } else {
      // A row that stops short gets empty cells, so the computed cells stay under their headings.
      output_->Field(i < row.fields.size() ? std::string_view(row.fields[i]) : std::string_view());
    }
  }
  for (const std::string& text : RoomComputedTexts(room, columns.supply.has_value())) {
    output_->Field(text);
  }
  output_->EndRow();
  if (room.zone) {
    // Sums Voz as written, not a finer value behind it.
    zoneTotal_ += room.zone->vozWritten;
  } else {
    total_ += room.airflow;
  }
}

void RoomsOutput::WriteTotal() {
  const Columns& columns = head_->columns;
  for (std::size_t i = 0; i < columns.kept.size(); ++i) {
    output_->Field(i == 0 ? "Total" : "");
  }
  // Each computed column gets a cell, empty but for the sum. In the built-in shape without supply,
  // rooms of 120 and 85 cfm give two empty cells, then 205.
  for (std::size_t i = 0; i < computed_; ++i) {
    if (columns.combined) {
      output_->Field(i == kVozComputed ? AirflowText(zoneTotal_, columns.units) : "");
    } else {
      output_->Field(i == kAirflowComputed ? total_.Text() : "");
    }
  }
  output_->EndRow();
}

}  // namespace schedule
