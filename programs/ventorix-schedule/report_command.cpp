#include "programs/ventorix-schedule/report_command.h"

#include <QIODevice>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "programs/ventorix-schedule/table_sink.h"
#include "report/schedule_digest.h"
#include "report/schedule_report.h"
#include "schedule/schedule_document.h"
#include "schedule/wording.h"
#include "schedule/zone_system.h"

namespace schedule {
namespace {

// The exit status of an input or an output that can't be used, as for a run.
constexpr int kUsageError = 2;

// Allocations up to this size come from the heap, and the heap keeps this much when freed.
constexpr int kKeptAllocations = 64 << 20;

// A write-only device that hands every byte on to an output's sink, so that the PDF reaches
// its target as it is drawn, with no copy of it in memory.
class SinkDevice : public QIODevice {
 public:
  explicit SinkDevice(std::function<bool(std::string_view)> sink) : sink_(std::move(sink)) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);  // the target buffers already
  }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return sink_({data, static_cast<std::size_t>(size)}) ? size : -1;
  }

 private:
  std::function<bool(std::string_view)> sink_;
};

// The run of the schedule as without --report, its CSV written only where -o asks for it.
int RunForMessages(const ReportRequest& request,
                   const std::variant<ScheduleDocument, ReadStop>& read, const Report& say) {
  const std::string name = request.input.toStdString();
  if (!request.csv) {
    return ExitStatusOf(RunDocument(read, name, nullptr, say, request.run));
  }
  OutputTarget csv(*request.csv, say);
  if (!csv.Open()) {
    return kUsageError;
  }
  TableSink table(csv, *request.csv,
                  request.run.systems ? WorkbookSheet::Systems : WorkbookSheet::Rooms, say);
  RunOptions options = request.run;
  options.plainCsv = table.IsWorkbook();
  const CsvOutput::Sink sink = table.Sink();
  RunStatus run = RunDocument(read, name, &sink, say, options);
  if (!table.Finish(run == RunStatus::Complete)) {
    run = RunStatus::WriteFailed;
  }
  const bool closed = csv.Close(run == RunStatus::Complete || run == RunStatus::WriteFailed);
  return closed ? ExitStatusOf(run) : kUsageError;
}

// A system by a table of the combined shape whose rooms are all good can still have no figures
// (two occupant diversities, an Ev not above 0): its intake could not be printed, so there is
// no report, as for a bad room. Each such system said, and then that none was written.
bool SystemsHaveFigures(const ReportRequest& request, const ScheduleDocument& document,
                        const Report& say) {
  if (!request.run.rates || request.run.rates->Source()->shape != RateShape::Combined ||
      !document.HasSystems()) {
    return true;
  }
  const std::string input = request.input.toStdString();
  std::vector<std::string> names;
  const ZoneSystems systems = ZoneSystemsOf(document);
  for (const ZoneSystemFigures& system : systems.Systems()) {
    const std::string why = system.WhyNoFigures(request.run.ev, document.WithSupply());
    if (!why.empty()) {
      say(input + ": system " + Quoted(system.Name()) + ": " + why);
      names.push_back(system.Name().empty() ? "the unnamed system" : system.Name());
    }
  }
  if (names.empty()) {
    return true;
  }
  say(input + ": no figures for " + CommaListed(names) + "; no report written");
  return false;
}

int WriteReport(const ReportRequest& request, const ScheduleDocument& document, const Report& say) {
  OutputTarget target(request.report, say);
  if (!target.Open()) {
    return kUsageError;
  }
  SinkDevice device(target.Sink());
  const auto error = report::WriteScheduleReport(document, request.options, device);
  if (error) {
    say("ventorix-schedule: " + request.report.toStdString() + ": " + error->toStdString());
  }
  return target.Close(!error) && !error ? 0 : kUsageError;
}

}  // namespace

int RunReport(const ReportRequest& request, const Report& say) {
  // Drawing a page allocates and frees buffers of a few hundred kB, which glibc would hand back
  // to the system and map anew for every page: page faults were a third of a long report's
  // time. Freed memory is kept for the next page instead.
  mallopt(M_MMAP_THRESHOLD, kKeptAllocations);
  mallopt(M_TRIM_THRESHOLD, kKeptAllocations);
  // The schedule is read whole before anything is written, so only what would lose it is
  // refused: a report, or a systems table, in its place.
  if (SameFile(request.report, request.input)) {
    say("ventorix-schedule: " + request.report.toStdString() +
        ": is the schedule being read: --report would replace it with the report");
    return kUsageError;
  }
  if (request.csv && request.run.systems && SameFile(*request.csv, request.input)) {
    say("ventorix-schedule: " + request.csv->toStdString() +
        ": is the schedule being read: --systems would replace it with the systems table");
    return kUsageError;
  }
  if (request.csv && SameFile(*request.csv, request.report)) {
    say("ventorix-schedule: " + request.report.toStdString() + ": named by both --report and -o");
    return kUsageError;
  }
  std::FILE* input = OpenInput(request.input, say);
  if (input == nullptr) {
    return kUsageError;
  }
  // Read once, whole, for the messages, the CSV and the report; a room with an empty supply is
  // bad, as for --systems, since the report sizes the systems of any schedule with a supply
  // column.
  // The bytes are hashed as they are read, so that the report names the very file, standard
  // input too.
  report::DigestingInput digesting(input);
  const auto read = ReadScheduleDocument(
      digesting.Stream() != nullptr ? digesting.Stream() : input,
      RowRules{
          .supplyRequired = true, .rates = request.run.rates.get(), .units = request.run.units},
      request.run.source);
  if (input != stdin) {
    std::fclose(input);
  }
  const int status = RunForMessages(request, read, say);
  if (status != 0) {
    return status;
  }
  const auto& document = std::get<ScheduleDocument>(read);
  if (!SystemsHaveFigures(request, document, say)) {
    return ExitStatusOf(RunStatus::BadRows);
  }
  ReportRequest withDigest = request;
  withDigest.options.scheduleSha256 = digesting.Sha256();
  return WriteReport(withDigest, document, say);
}

}  // namespace schedule
