// ventorix-schedule against a straightforward Python script with the standard csv module
// (schedule_baseline.py), on one 1,000,000-row schedule made here, in one run. Prints both
// times and the ratio of the throughputs; the goal is at least 5x.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void MakeSchedule(const fs::path& path, int rows) {
  const char* const rooms[] = {
      "\"Offices\",Office Space,", ",Kitchens,", "\"Dry Cleaners,Laundries\",Commercial Laundry,",
      "\"Retail Stores, Sales Floors and Show Room Floors\",Upper Floors,"};
  std::ofstream file(path, std::ios::binary);
  file << "Room,Application Class,Specific Application,Quantity,Notes\n";
  for (int i = 0; i < rows; ++i) {
    // The quantity's product in long long: in int it overflows past row 271,000.
    file << i << ',' << rooms[i % 4] << (static_cast<long long>(i) * 7919 % 500 + 1) << ",note "
         << i << '\n';
  }
}

// Seconds the command took, its standard output going to the file; negative where it failed.
double Time(std::vector<std::string> command, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (std::string& part : command) {
    argv.push_back(part.data());
  }
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return status == 0 ? took.count() : -1;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("schedule-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  MakeSchedule(dir / "rooms.csv", 1'000'000);
  const std::string program = VENTORIX_SCHEDULE;
  Time({program, "--table"}, dir / "table.csv");
  double ours = 1e9;
  double python = 1e9;
  for (int round = 0; round < 2; ++round) {  // the better of two, for both alike
    ours = std::min(ours, Time({program, (dir / "rooms.csv").string()}, dir / "ours.csv"));
    python = std::min(python, Time({"python3", VENTORIX_BASELINE, (dir / "table.csv").string(),
                                    (dir / "rooms.csv").string()},
                                   dir / "python.csv"));
  }
  if (ours < 0 || python < 0) {
    std::printf("a run failed (is python3 installed?)\n");
    fs::remove_all(dir);
    return 1;
  }
  std::printf("1,000,000 rows: ventorix-schedule %.2f s, Python csv %.2f s\n", ours, python);
  std::printf("throughput ventorix-schedule / Python: %.2fx (goal >= 5x)\n", python / ours);
  fs::remove_all(dir);
  return 0;
}
