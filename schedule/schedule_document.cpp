#include "schedule/schedule_document.h"

#include <algorithm>
#include <utility>

namespace schedule {
namespace {

void AddTo(AirSystems& systems, const RowReading& reading) {
  if (reading.kind == RowKind::Room) {
    systems.Add(reading.room);
  } else if (reading.kind == RowKind::Bad) {
    systems.AddBad(reading.room.system, reading.room.line);
  }
}

class Collector : public ScheduleConsumer {
 public:
  explicit Collector(ScheduleDocument& document) : document_(document) {}

  void Head(const ScheduleHead& head) override {
    document_.head = head;
    document_.systems = AirSystems(head.columns.supply.has_value());
    headRead_ = true;
  }

  void Row(const CsvRow& row, const RowReading& reading) override {
    AddTo(document_.systems, reading);
    document_.rows.push_back({row, reading});
  }

  bool HeadRead() const { return headRead_; }

 private:
  ScheduleDocument& document_;
  bool headRead_ = false;
};

bool IsRoom(const ScheduleRow& row) {
  return row.reading.kind == RowKind::Room;
}

bool IsBad(const ScheduleRow& row) {
  return row.reading.kind == RowKind::Bad;
}

}  // namespace

std::size_t ScheduleDocument::Rooms() const {
  return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), IsRoom)) + BadRows();
}

std::size_t ScheduleDocument::BadRows() const {
  return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), IsBad)) + (stop ? 1 : 0);
}

WholeCfm ScheduleDocument::TotalAirflow() const {
  WholeCfm total;
  for (const ScheduleRow& row : rows) {
    if (IsRoom(row)) {
      total += row.reading.room.airflow;
    }
  }
  return total;
}

bool ScheduleDocument::HasSystems() const {
  return head.columns.system.has_value() || head.columns.supply.has_value();
}

AirSystems SumSystems(std::span<const ScheduleRow> rows, bool withSupply) {
  AirSystems systems(withSupply);
  for (const ScheduleRow& row : rows) {
    AddTo(systems, row.reading);
  }
  return systems;
}

std::variant<ScheduleDocument, ReadStop> ReadScheduleDocument(std::FILE* input,
                                                              const RowRules& rules,
                                                              const SourceOptions& source) {
  ScheduleDocument document;
  Collector collector(document);
  auto stop = ReadSchedule(input, rules, collector, source);
  if (stop && !collector.HeadRead()) {
    return *std::move(stop);
  }
  document.stop = std::move(stop);
  return document;
}

}  // namespace schedule
