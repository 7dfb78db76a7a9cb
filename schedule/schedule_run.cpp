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
std::string_view WhatBecameOf(const RunOptions& options, bool written, bool one) {
  if (options.systems) {
    return "counted in no system";
  }
  if (!written) {
    return "counted in no total";
  }
  return one ? "copied as it stands" : "copied as they stand";
}

// Stands between the reading and the output: tells each bad row as it comes, counts the rooms,
// and keeps the lines of the rows that are not rooms.
class Tally : public ScheduleConsumer {
 public:
  Tally(std::string_view name, const Messages& report, RunOptions options, bool written,
        ScheduleConsumer& next)
      : name_(name), report_(report), options_(options), written_(written), next_(next) {}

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

  void Tell(long line, std::string_view message) const {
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
    const std::string_view done = WhatBecameOf(options_, written_, notRooms_.size() == 1);
    Say(Counted(notRooms_.size(), "row that is not a room", "rows that are not rooms") + " " +
        std::string(done) + " (" + LinesListed(notRooms_) + ")");
  }

  bool HeadRead() const { return headRead_; }
  std::size_t Rooms() const { return rooms_; }
  std::size_t LeftOut() const { return leftOut_; }

 private:
  std::string_view name_;
  const Messages& report_;
  RunOptions options_;
  bool written_;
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
    const std::vector<std::string> names = systems->WithoutFigures();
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
    message += " in " + Counted(systems->SystemCount(), "system", "systems");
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

RowRules RulesFor(RunOptions options) {
  return RowRules{
      .supplyRequired = options.systems, .rates = options.rates.get(), .units = options.units};
}

namespace {

// One run: the output it writes (the rooms or the systems), with the tally before it. A run
// that writes nothing writes what it would into nothing, so that its messages are its own.
class Run {
 public:
  Run(std::string_view inputName, const CsvOutput::Sink* output, const Messages& report,
      RunOptions options)
      : options_(options),
        sink_(output != nullptr && !options.check
                  ? *output
                  : [](std::string_view /*bytes*/) { return true; }),
        writer_(options.systems
                    ? static_cast<ScheduleConsumer*>(&systems_.emplace(sink_, options.ev))
                    : &rooms_.emplace(sink_)),
        tally_(inputName, report, options, output != nullptr && !options.check, *writer_) {}

  ScheduleConsumer& Consumer() { return tally_; }

  // What the run came to, once the reading ended: at a stop, or at the end of the file.
  RunStatus Finish(const std::optional<ReadStop>& stop) {
    if (stop && !tally_.HeadRead()) {
      tally_.Tell(stop->line, stop->message);
      return RunStatus::Unusable;
    }
    if (stop) {
      tally_.Unread(*stop);
    }
    const std::vector<std::string> systemFaults =
        systems_ ? systems_->SystemFaults() : std::vector<std::string>();
    const bool complete = tally_.LeftOut() == 0 && systemFaults.empty();
    for (const std::string& fault : systemFaults) {
      tally_.Say("system " + fault);
    }
    if (rooms_ && complete) {
      rooms_->WriteTotal();
    }
    if (!(rooms_ ? rooms_->Good() : systems_->Write(complete))) {
      return RunStatus::WriteFailed;
    }
    tally_.SayNotRooms();
    const SystemsOutput* systems = systems_ ? &*systems_ : nullptr;
    if (!complete) {
      tally_.Say(LeftOutMessage(tally_, systems, !stop));
      return RunStatus::BadRows;
    }
    if (options_.check) {
      tally_.Say(AllGoodMessage(tally_, systems));
    }
    return RunStatus::Complete;
  }

 private:
  RunOptions options_;
  CsvOutput::Sink sink_;
  std::optional<RoomsOutput> rooms_;
  std::optional<SystemsOutput> systems_;
  ScheduleConsumer* writer_;
  Tally tally_;
};

}  // namespace

RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const Messages& report, RunOptions options) {
  Run run(inputName, &output, report, options);
  return run.Finish(ReadSchedule(input, RulesFor(options), run.Consumer()));
}

RunStatus RunDocument(const std::variant<ScheduleDocument, ReadStop>& read,
                      std::string_view inputName, const CsvOutput::Sink* output,
                      const Messages& report, RunOptions options) {
  Run run(inputName, output, report, options);
  if (const auto* stop = std::get_if<ReadStop>(&read)) {
    return run.Finish(*stop);
  }
  const auto& document = std::get<ScheduleDocument>(read);
  Replay(document, run.Consumer());
  return run.Finish(document.stop);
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
