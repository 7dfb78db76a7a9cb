// The printed report (ventorix-schedule --report) over 1,000, 10,000 and 100,000 rooms in 200
// systems, against LibreOffice printing the same schedule's CSV to PDF (soffice --headless
// --convert-to pdf), the tool an engineer would otherwise use, in one run where it is installed
// (not at 100,000 rooms, where it takes minutes). Prints both times, their ratio, the report's
// peak memory, and where the report's time goes, phase by phase, measured in this process. On
// 2 cores shared at a load of about 6: 1,000 rooms 0.18 s against LibreOffice's 2.00 s; 10,000
// rooms 0.99 s against 3.99 s at a peak of 52 MB; 100,000 rooms 6.91 s at a peak of 144 MB, of
// which drawing into PDF (Qt's, for each glyph) about 5.7 s. By /usr/bin/time in one session,
// 100,000 rooms took 5.5 to 6.8 s of CPU and 144 MB where they took 5.9 to 7.5 s and 190 MB
// with each glyph at a fraction of a unit and a room's zone figures held in place.
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimeZone>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "bench/child_process.h"
#include "report/page_layout.h"
#include "report/report_content.h"
#include "report/schedule_report.h"
#include "report/text_measure.h"
#include "schedule/schedule_document.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rooms in 200 systems as engineers' schedules hold them: a project line above the header,
// class names with commas, a note on every room.
void MakeSchedule(const fs::path& path, int rooms) {
  const char* const entries[] = {"Offices,Office Space,",
                                 "Education,Classroom,",
                                 "Public Spaces,Corridors and Utilities,",
                                 "\"Hotels,Motels,Resorts,Dormitories\",Bedrooms,",
                                 "Food and Beverage Service,Dining Rooms,",
                                 "Offices,Conference Rooms,"};
  std::ofstream file(path, std::ios::binary);
  file
      << "Project,Bench Tower\n"
         "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm),Notes\n";
  for (int i = 0; i < rooms; ++i) {
    const int quantity = i * 7919 % 40 + 1;
    file << "R-" << i + 1 << ",AHU-" << i % 200 << ',' << entries[i % 6] << quantity << ','
         << (quantity + 2) * 250 << ",note " << i << '\n';
  }
}

using bench::Measure;

// The better of two runs, quietly.
Measure Best(const std::vector<std::string>& command) {
  return bench::BestOf(2, command, "/dev/null", true);
}

bool Installed(const char* program) {
  return bench::TimeCommand({"sh", "-c", std::string("command -v ") + program}, "/dev/null", true)
             .seconds >= 0;
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The report's phases, in this process: reading, the content, the layout with its text
// measuring, and the whole report (the layout again and the drawing into PDF).
void Phases(const fs::path& schedule) {
  auto start = Clock::now();
  std::FILE* input = std::fopen(schedule.c_str(), "rb");
  auto read = schedule::ReadScheduleDocument(input, schedule::RowRules{.supplyRequired = true});
  std::fclose(input);
  const auto& document = std::get<schedule::ScheduleDocument>(read);
  const double reading = Since(start);
  report::ReportOptions options{report::Paper::Letter,
                                QStringLiteral("rooms.csv"),
                                QDate(2026, 1, 1),
                                QStringLiteral("report_bench"),
                                QString(),
                                QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc())};
  start = Clock::now();
  const report::ReportContent content = report::ReportContentOf(document, options);
  const double contentTime = Since(start);
  QBuffer layoutDevice;
  QPdfWriter layoutWriter(&layoutDevice);
  layoutWriter.setResolution(1200);
  layoutWriter.setPageSize(QPageSize(QPageSize::Letter));
  layoutWriter.setPageMargins(QMarginsF(0, 0, 0, 0));
  start = Clock::now();
  report::TextMeasure measure(&layoutWriter);
  const auto pages = report::LayOut(
      content, {QSizeF(layoutWriter.width(), layoutWriter.height()), 1200 / 72.0}, measure);
  const double layout = Since(start);
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  start = Clock::now();
  report::WriteScheduleReport(document, options, pdf);
  const double whole = Since(start);
  std::printf(
      "  in process: reading %.3f s, content %.3f s, layout %.3f s (%zu pages), whole report "
      "%.3f s, so drawing into PDF about %.3f s; %lld kB of PDF\n",
      reading, contentTime, layout, pages.size(), whole, whole - contentTime - layout,
      static_cast<long long>(pdf.size() / 1024));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const fs::path dir = fs::temp_directory_path() / ("report-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const bool office = Installed("soffice");
  if (!office) {
    std::printf("LibreOffice (soffice) is not installed: its times and the ratios are skipped\n");
  }
  bool failed = false;
  for (const int rooms : {1'000, 10'000, 100'000}) {
    const fs::path schedule = dir / ("rooms-" + std::to_string(rooms) + ".csv");
    MakeSchedule(schedule, rooms);
    const Measure ours =
        Best({VENTORIX_SCHEDULE, "--report", (dir / "report.pdf").string(), schedule.string()});
    failed = failed || ours.seconds < 0;
    std::printf("%d rooms in 200 systems: ventorix-schedule --report %.2f s, peak memory %ld kB",
                rooms, ours.seconds, ours.peakKilobytes);
    std::printf("\n");
    // LibreOffice takes minutes over 100,000 rooms: compared at the two smaller schedules.
    if (office && rooms < 100'000) {
      const Measure theirs = Best({"soffice", "--headless", "--convert-to", "pdf", "--outdir",
                                   (dir / "office").string(), schedule.string()});
      failed = failed || theirs.seconds < 0;
      std::printf("  LibreOffice %.2f s; report / LibreOffice = %.3f (goal <= %s)\n",
                  theirs.seconds, ours.seconds / theirs.seconds, rooms == 1'000 ? "0.1" : "0.2");
    }
    Phases(schedule);
  }
  fs::remove_all(dir);
  if (failed) {
    std::printf("a run failed\n");
    return 1;
  }
  return 0;
}
