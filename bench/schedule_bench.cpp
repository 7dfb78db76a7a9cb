// ventorix-schedule against a straightforward Python script with the standard csv module
// (schedule_baseline.py), on a 1,000,000-row schedule made here, in one run. Prints both times,
// the ratio of the throughputs and the program's peak memory for 1,000 and 1,000,000 rows; then
// the same for --systems with 500 air handlers; then the rooms by a rate table of the combined
// shape (invented rates per person and per area) against the built-in table's run. On 2 cores
// shared with a build (load 3 to 6): 19.55 s against Python's 33.04 s, 1.69x; --systems 16.96 s,
// 1.95x; the combined table 36.97 s, 1.89x the built-in table's time (3.2x before its rates were
// worked once and its fractions reduced in words). Peak memory 86 MB at 1,000,000 rows against
// 12.8 MB at 1,000 (6.7x): the names kept to tell a room given twice, about 75 bytes a room.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace {

namespace fs = std::filesystem;

// Rooms as engineers' schedules hold them: one in ten with its names in lower case, one in ten
// with an empty class, and every fiftieth with a quoted note holding commas and quotes.
void MakeSchedule(const fs::path& path, int rows) {
  const char* const rooms[] = {"offices,office space,",
                               ",Kitchens,",
                               "\"Dry Cleaners,Laundries\",Commercial Laundry,",
                               "\"Retail Stores, Sales Floors and Show Room Floors\",Upper Floors,",
                               "Offices,Office Space,",
                               "Education,Classroom,",
                               "\"Hotels,Motels,Resorts,Dormitories\",Conference Rooms,",
                               "Public Spaces,Corridors and Utilities,",
                               "\"Hospital,Nursing, and Convalescent Homes\",Patient Rooms,",
                               "Food and Beverage Service,Dining Rooms,"};
  std::ofstream file(path, std::ios::binary);
  file << "Room,Application Class,Specific Application,Quantity,People,Area (sq.ft.),Notes,System,"
          "Supply Airflow (cfm)\n";
  for (int i = 0; i < rows; ++i) {
    // The quantity's product in long long: in int it overflows past row 271,000.
    const long long quantity = static_cast<long long>(i) * 7919 % 500 + 1;
    const bool decimal = i % 3 == 0;  // a third of the quantities have a decimal part
    file << i << ',' << rooms[i % 10] << quantity << (decimal ? ".5" : "") << ',';
    // People and area for a table of rates per person and per area.
    file << quantity << ',' << quantity * 12 << (decimal ? ".5" : "") << ',';
    if (i % 50 == 0) {
      file << "\"checked, see M-2 \"\"rev B\"\"\"";
    } else {
      file << "note " << i;
    }
    // 500 air handlers; no rate of these rooms reaches 100 cfm, so the supply covers them.
    file << ",AHU-" << i % 500 << ',' << (quantity + 1) * 100 << '\n';
  }
}

// A table in the combined shape for the rooms above. Its rates are invented for the benchmark,
// odd figures that are no published edition's: only the application names are the rooms'.
void MakeRates(const fs::path& path) {
  std::ofstream file(path, std::ios::binary);
  file << "Invented rates\n"
          "Specific Application,Rp (cfm/person),Ra (cfm/sq.ft.)\n"
          "Office Space,6.3,0.083\nKitchens,8.4,0.137\nCommercial Laundry,9.1,0.094\n"
          "Upper Floors,6.8,0.109\nClassroom,11.3,0.127\nConference Rooms,4.6,0.071\n"
          "Corridors and Utilities,0,0.047\nPatient Rooms,13.7,0.089\nDining Rooms,8.2,0.153\n";
}

using bench::Measure;

// The command's time and peak memory, its standard output going to the file.
Measure Time(const std::vector<std::string>& command, const fs::path& output) {
  // Quiet: the rooms of a fifth of a cfm say so on standard error, thousands of lines.
  return bench::TimeCommand(command, output.string(), true);
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("schedule-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  MakeSchedule(dir / "small.csv", 1'000);
  MakeSchedule(dir / "rooms.csv", 1'000'000);
  MakeRates(dir / "rates.csv");
  const std::string program = VENTORIX_SCHEDULE;
  Time({program, "--table"}, dir / "table.csv");
  Measure ours;
  Measure python;
  for (int round = 0; round < 2; ++round) {  // the better of two, for both alike
    const Measure run = Time({program, (dir / "rooms.csv").string()}, dir / "ours.csv");
    if (ours.seconds < 0 || (run.seconds >= 0 && run.seconds < ours.seconds)) {
      ours = run;
    }
    const Measure baseline = Time(
        {"python3", VENTORIX_BASELINE, (dir / "table.csv").string(), (dir / "rooms.csv").string()},
        dir / "python.csv");
    if (python.seconds < 0 || (baseline.seconds >= 0 && baseline.seconds < python.seconds)) {
      python = baseline;
    }
  }
  const Measure small = Time({program, (dir / "small.csv").string()}, dir / "small-out.csv");
  Measure systems;
  for (int round = 0; round < 2; ++round) {
    const Measure run =
        Time({program, "--systems", (dir / "rooms.csv").string()}, dir / "systems.csv");
    if (systems.seconds < 0 || (run.seconds >= 0 && run.seconds < systems.seconds)) {
      systems = run;
    }
  }
  const Measure smallSystems =
      Time({program, "--systems", (dir / "small.csv").string()}, dir / "small-systems.csv");
  const std::string rates = (dir / "rates.csv").string();
  const Measure combined =
      bench::BestOf(2, {program, "--rates", rates, (dir / "rooms.csv").string()},
                    (dir / "combined.csv").string(), true);
  const Measure smallCombined =
      Time({program, "--rates", rates, (dir / "small.csv").string()}, dir / "small-combined.csv");
  fs::remove_all(dir);
  if (ours.seconds < 0 || python.seconds < 0 || small.seconds < 0 || systems.seconds < 0 ||
      smallSystems.seconds < 0 || combined.seconds < 0 || smallCombined.seconds < 0) {
    std::printf("a run failed (is python3 installed?)\n");
    return 1;
  }
  std::printf("1,000,000 rows: ventorix-schedule %.2f s, Python csv %.2f s\n", ours.seconds,
              python.seconds);
  std::printf("throughput ventorix-schedule / Python: %.2fx (goal >= 5x)\n",
              python.seconds / ours.seconds);
  std::printf("peak memory: %ld kB for 1,000 rows, %ld kB for 1,000,000 rows (%.2fx)\n",
              small.peakKilobytes, ours.peakKilobytes,
              static_cast<double>(ours.peakKilobytes) / static_cast<double>(small.peakKilobytes));
  std::printf(
      "--systems, 500 systems: %.2f s, throughput against Python's rooms %.2fx (goal "
      ">= 5x)\n",
      systems.seconds, python.seconds / systems.seconds);
  std::printf(
      "--systems peak memory: %ld kB for 1,000 rows, %ld kB for 1,000,000 rows (%.2fx, "
      "goal <= 1.1x)\n",
      smallSystems.peakKilobytes, systems.peakKilobytes,
      static_cast<double>(systems.peakKilobytes) / static_cast<double>(smallSystems.peakKilobytes));
  std::printf(
      "--rates, a combined table: %.2f s, %.2fx the built-in table's time (goal <= 1.3x); peak "
      "memory %ld kB for 1,000 rows, %ld kB for 1,000,000 rows (%.2fx)\n",
      combined.seconds, combined.seconds / ours.seconds, smallCombined.peakKilobytes,
      combined.peakKilobytes,
      static_cast<double>(combined.peakKilobytes) /
          static_cast<double>(smallCombined.peakKilobytes));
  return 0;
}
