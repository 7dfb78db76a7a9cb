#include "schedule/schedule_run.h"

#include <memory>
#include <string>
#include <vector>

#include "schedule/columns.h"
#include "schedule/rooms_output.h"
#include "schedule/schedule_reading.h"
#include "schedule/systems_output.h"
#include "schedule/wording.h"
#include "ventilation/rate_table.h"

namespace schedule {
namespace {

// What a run did with the rows that are not rooms.
std::string_view WhatBecameOf(const RunOptions& options, bool one) {
  if (options.systems) {
    return "counted in no system";
  }
  if (options.check || options.roomsUnwritten) {
    return "counted in no total";
  }
  return one ? "copied as it stands" : "copied as they stand";
}

// Stands between the reading and the output: tells each bad row as it comes, counts the rooms,
// and keeps the lines of the rows that are not rooms.
class Tally : public ScheduleConsumer {
 public:
  Tally(std::string_view name, const std::function<void(std::string_view)>& report,
        RunOptions options, ScheduleConsumer& next)
      : name_(name), report_(report), options_(options), next_(next) {}

  void Head(const ScheduleHead& head) override {
    headRead_ = true;
    if (options_.systems) {
      if (!head.columns.system) {
        Say("no System column: the whole schedule is one system");
      }
      if (!head.columns.supply) {
        Say("no supply column: each system gets its rooms and outdoor air only");
      }
    }
    if (options_.plainCsv) {
      ScheduleHead plain = head;
      plain.dialect = CsvDialect{};
      return next_.Head(plain);
    }
    next_.Head(head);
  }

  void Row(const CsvRow& row, const RowReading& reading) override {
    if (reading.kind == RowKind::Room) {
      ++rooms_;
    } else if (reading.kind == RowKind::Bad) {
      ++rooms_;
      ++leftOut_;
      Tell(row.line, reading.message);
    } else if (reading.kind == RowKind::SheetTotal || reading.kind == RowKind::Note) {
      notRooms_.push_back(row.line);
    }
    next_.Row(row, reading);
  }

  bool Wanted() const override { return next_.Wanted(); }

  // A row that stopped the reading: it is left out too.
  void Unread(const ReadStop& stop) {
    ++rooms_;
    ++leftOut_;
    Tell(stop.line, stop.message);
  }

  // A fault of the whole file (a workbook refused) has no line.
  void Tell(long line, std::string_view message) const {
    if (line <= 0) {
      return Say(message);
    }
    report_(std::string(name_) + ":" + std::to_string(line) + ": " + std::string(message));
  }
  void Say(std::string_view message) const {
    report_(std::string(name_) + ": " + std::string(message));
  }

  // The line that names the rows that are not rooms, where there are any.
  void SayNotRooms() const {
    if (notRooms_.empty()) {
      return;
    }
    const std::string_view done = WhatBecameOf(options_, notRooms_.size() == 1);
    Say(Counted(notRooms_.size(), "row that is not a room", "rows that are not rooms") + " " +
        std::string(done) + " (" + LinesListed(notRooms_) + ")");
  }

  bool HeadRead() const { return headRead_; }
  std::size_t Rooms() const { return rooms_; }
  std::size_t LeftOut() const { return leftOut_; }

 private:
  std::string_view name_;
  const std::function<void(std::string_view)>& report_;
  RunOptions options_;
  ScheduleConsumer& next_;
  bool headRead_ = false;
  std::size_t rooms_ = 0;
  std::size_t leftOut_ = 0;
  std::vector<long> notRooms_;
};

std::string LeftOutMessage(const Tally& tally, const SystemsOutput* systems, bool readWhole) {
  std::string message = std::to_string(tally.LeftOut()) + " of " +
                        Counted(tally.Rooms(), "room", "rooms") + " left out";
  if (systems != nullptr) {
    const std::vector<std::string> names = systems->Systems().WithoutFigures();
    if (!readWhole) {
      message += "; no figures for any system";
    } else if (!names.empty()) {
      std::vector<std::string> shown;
      for (const std::string& name : names) {
        shown.push_back(name.empty() ? "the unnamed system" : name);
      }
      message += "; no figures for " + CommaListed(shown);
    }
  }
  return message + "; no total written" + (readWhole ? "" : "; the rest of the file was not read");
}

std::string AllGoodMessage(const Tally& tally, const SystemsOutput* systems) {
  std::string message = Counted(tally.Rooms(), "room", "rooms");
  if (systems != nullptr) {
    message += " in " + Counted(systems->Systems().Systems().size(), "system", "systems");
  }
  return message + ", all good";
}

}  // namespace

int ExitStatusOf(RunStatus status) {
  switch (status) {
    case RunStatus::Complete:
      return 0;
    case RunStatus::BadRows:
      return 1;
    case RunStatus::Unusable:
    case RunStatus::WriteFailed:
      return 2;
  }
  return 2;
}

RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const std::function<void(std::string_view message)>& report,
                      RunOptions options) {
  // A check writes what a run would, into nothing, so that its messages are the run's own.
  const CsvOutput::Sink sink =
      options.check ? [](std::string_view /*bytes*/) { return true; } : output;
  std::unique_ptr<RoomsOutput> rooms;
  std::unique_ptr<SystemsOutput> systems;
  ScheduleConsumer* writer = nullptr;
  if (options.systems) {
    writer = (systems = std::make_unique<SystemsOutput>(sink)).get();
  } else {
    writer = (rooms = std::make_unique<RoomsOutput>(sink)).get();
  }
  Tally tally(inputName, report, options, *writer);
  const auto stop =
      ReadSchedule(input, RowRules{.supplyRequired = options.systems || options.suppliesRequired},
                   tally, options.source);
  if (stop && !tally.HeadRead()) {
    tally.Tell(stop->line, stop->message);
    return RunStatus::Unusable;
  }
  if (stop) {
    tally.Unread(*stop);
  }
  const bool complete = tally.LeftOut() == 0;
  if (rooms && complete) {
    rooms->WriteTotal();
  }
  if (!(rooms ? rooms->Good() : systems->Write(complete))) {
    return RunStatus::WriteFailed;
  }
  tally.SayNotRooms();
  if (!complete) {
    tally.Say(LeftOutMessage(tally, systems.get(), !stop));
    return RunStatus::BadRows;
  }
  if (options.check) {
    tally.Say(AllGoodMessage(tally, systems.get()));
  }
  return RunStatus::Complete;
}

bool WriteRateTable(const CsvOutput::Sink& output) {
  CsvOutput writer(CsvDialect{}, output);
  for (const std::string_view name :
       {kClassColumn, kSpecificColumn, kComputedColumns[0], kComputedColumns[1]}) {
    writer.Field(name);
  }
  writer.EndRow();
  for (const TableEntry& entry : RateLookup::Table().Entries()) {
    writer.Field(entry.applicationClass);
    writer.Field(entry.specificApplication);
    writer.Field(ventilation::WordsOf(entry.rate.Kind).basis);
    writer.Field(entry.rate.RateText);
    writer.EndRow();
  }
  return writer.Good();
}

}  // namespace schedule
