/*
 * Keeps a schedule in memory by listening to the streamed reading, and plays it back through the
 * same consumer interface. ReadScheduleDocument lends its document to a collector, which
 * ReadSchedule fills with the head and then the rows. Counts, sums and systems are worked out
 * afresh from those rows at each call, so a changed row shows in the next figure.
 */
#include "schedule/schedule_document.h"

#include <algorithm>
#include <utility>

namespace schedule {
namespace {

class Collector : public ScheduleConsumer {
 public:
  explicit Collector(ScheduleDocument& document) : document_(document) {}

  void Head(const ScheduleHead& head) override {
    document_.head = head;
    // Tells a stop before the header, which leaves nothing usable, from one that leaves a partial
    // document.
    headRead_ = true;
  }

  void Row(const CsvRow& row, const RowReading& reading) override {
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
  // BadRows already takes in the stop: ten good rows, two bad ones and a stop give 10 + 3 = 13.
  return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), IsRoom)) + BadRows();
}

std::size_t ScheduleDocument::BadRows() const {
  // A stop counts as one bad row, though it has no entry in rows.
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

AirSystems SystemsOf(const ScheduleDocument& document) {
  return SystemsOf(document.rows, document.WithSupply(), document.head.columns.design.has_value());
}

ZoneSystems ZoneSystemsOf(const ScheduleDocument& document) {
  ZoneSystems systems;
  for (const ScheduleRow& row : document.rows) {
    systems.Add(row.reading);
  }
  return systems;
}

void Replay(const ScheduleDocument& document, ScheduleConsumer& consumer) {
  consumer.Head(document.head);
  for (const ScheduleRow& row : document.rows) {
    // Asked before each row, so a consumer whose output failed gets no more. The document's stop
    // is not handed on: the caller has to look at it.
    if (!consumer.Wanted()) {
      return;
    }
    consumer.Row(row.row, row.reading);
  }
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
