// Reading a schedule from an .xlsx workbook: ventorix-schedule --check over a 100,000-room
// workbook against openpyxl's read-only mode loading the same sheet's values
// (workbook_baseline.py), the better of two runs each. The workbook is the program's own -o
// output of a CSV schedule made here; the CSV and the workbook runs must give the same
// figures, byte for byte. Prints the times, the ratio of the throughputs, the CSV run's time
// beside them, and the peak memory for 1,000 and 100,000 rooms.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace {

namespace fs = std::filesystem;

using bench::Measure;

// Rooms of five kinds, with a name, a system, decimal quantities and a supply.
void MakeSchedule(const fs::path& path, int rows) {
  const char* const rooms[] = {"Offices,Office Space,", ",Kitchens,", "Education,Classroom,",
                               "Public Spaces,Corridors and Utilities,",
                               "Food and Beverage Service,Dining Rooms,"};
  std::ofstream file(path, std::ios::binary);
  file << "Room,Application Class,Specific Application,Quantity,System,Supply Airflow (cfm)\n";
  for (int i = 0; i < rows; ++i) {
    const long long quantity = static_cast<long long>(i) * 7919 % 500 + 1;
    file << "R-" << i << ',' << rooms[i % 5] << quantity << (i % 3 == 0 ? ".2" : "") << ",AHU-"
         << i % 50 << ',' << (quantity + 1) * 100 << '\n';
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("workbook-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = VENTORIX_SCHEDULE;
  for (const auto& [rows, name] : {std::pair{1'000, "small"}, std::pair{100'000, "rooms"}}) {
    MakeSchedule(dir / (std::string(name) + ".csv"), rows);
    bench::TimeCommand({program, (dir / (std::string(name) + ".csv")).string(), "-o",
                        (dir / (std::string(name) + ".xlsx")).string()});
  }
  const std::string workbook = (dir / "rooms.xlsx").string();
  const Measure ours = bench::BestOf(2, {program, "--check", workbook}, "/dev/null", true);
  const Measure python =
      bench::BestOf(2, {"/usr/bin/python3", VENTORIX_WORKBOOK_BASELINE, workbook});
  const Measure csv =
      bench::BestOf(2, {program, "--check", (dir / "rooms.csv").string()}, "/dev/null", true);
  const Measure small =
      bench::TimeCommand({program, "--check", (dir / "small.xlsx").string()}, "/dev/null", true);
  bench::TimeCommand({program, workbook}, (dir / "from-workbook.csv").string(), true);
  bench::TimeCommand({program, (dir / "rooms.csv").string()}, (dir / "from-csv.csv").string(),
                     true);
  const bool same = ReadFile(dir / "from-workbook.csv") == ReadFile(dir / "from-csv.csv") &&
                    !ReadFile(dir / "from-csv.csv").empty();
  fs::remove_all(dir);
  if (ours.seconds < 0 || python.seconds < 0 || csv.seconds < 0 || small.seconds < 0) {
    std::printf("a run failed (is python3-openpyxl installed?)\n");
    return 1;
  }
  std::printf(
      "100,000-room workbook: ventorix-schedule --check %.2f s, openpyxl read-only %.2f s\n",
      ours.seconds, python.seconds);
  std::printf("throughput ventorix-schedule / openpyxl: %.2fx\n", python.seconds / ours.seconds);
  std::printf("the same rooms as CSV: %.2f s (the workbook takes %.2fx as long)\n", csv.seconds,
              ours.seconds / csv.seconds);
  std::printf("peak memory: %ld kB for 1,000 rooms, %ld kB for 100,000 rooms (%.2fx)\n",
              small.peakKilobytes, ours.peakKilobytes,
              static_cast<double>(ours.peakKilobytes) / static_cast<double>(small.peakKilobytes));
  std::printf("the CSV and the workbook runs give the same rows and total: %s\n",
              same ? "yes" : "NO");
  return same ? 0 : 1;
}
