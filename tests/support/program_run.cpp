/*
 * Runs a program to its end with its three standard streams tied to files, then hands back its
 * exit status and what it wrote. Spawn prepares the environment and the stream redirections,
 * starts the child and blocks until it is gone, with no time limit. Only after that are the output
 * files read.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace program_run {
namespace {

// Names to be changed are first left out of the inherited entries and then appended, so none
// occurs twice: with LANG set to C, an inherited "LANG=en" goes and "LANG=C" is added.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    if (changes.count(entry.substr(0, entry.find('='))) == 0) {
      environment.push_back(entry);
    }
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) {
      environment.push_back(name + "=" + value);
    }
  }
  return environment;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged. The
// closing null marks the end of the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& each : strings) {
    pointers.push_back(each.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// A device such as /dev/full, or a FIFO, has nothing to read back.
std::string ReadBack(const std::filesystem::path& path) {
  return std::filesystem::is_regular_file(path) ? ReadFile(path) : std::string();
}

}  // namespace

// A file that cannot be opened gives empty text, just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

Result Spawn(std::vector<std::string> arguments, const Launch& launch) {
  std::vector<std::string> environment = Environment(launch.environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, launch.in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, launch.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, launch.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // File actions run in the order they were added. The streams are opened before the change of
  // folder, so relative stream paths start from the test's folder, as they do when read back
  // below.
  if (!launch.workDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, launch.workDir.c_str());
  }
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  pid_t pid = 0;
  Result result;
  // When the spawn fails, or a signal ends the program, the status is -1.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBack(launch.out);
  result.err = ReadBack(launch.err);
  return result;
}

}  // namespace program_run
