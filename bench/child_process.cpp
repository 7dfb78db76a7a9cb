/*
 * Spawns a command, waits for its end and measures its wall time and peak memory, once or as the
 * best of several runs.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bench {

Measure TimeCommand(std::vector<std::string> command, const std::string& output, bool quiet) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // These pointers lead into command, the function's own copy, which outlives the spawn.
  std::vector<char*> argv;
  for (std::string& part : command) {
    argv.push_back(part.data());
  }
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // Stays -1 if the spawn fails, so that it counts as a failed run like a nonzero exit.
  int status = -1;
  rusage usage{};
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    wait4(pid, &status, 0, &usage);
  }
  posix_spawn_file_actions_destroy(&actions);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {status == 0 ? took.count() : -1, usage.ru_maxrss};
}

Measure BestOf(int runs, const std::vector<std::string>& command, const std::string& output,
               bool quiet) {
  Measure best;
  for (int run = 0; run < runs; ++run) {
    const Measure measured = TimeCommand(command, output, quiet);
    // A failed run gives way to the next and never displaces a good one: -1, 0.5, 0.4, -1 ends at
    // 0.4.
    if (best.seconds < 0 || (measured.seconds >= 0 && measured.seconds < best.seconds)) {
      best = measured;
    }
  }
  return best;
}

}  // namespace bench
