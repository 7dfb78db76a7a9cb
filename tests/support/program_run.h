#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Runs the programs under test as a user would, from the tests.
namespace program_run {

struct Result {
  int status = -1;  // the exit status; -1 where the program did not exit by itself
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Where a program's streams come from and go to, and what it starts with.
struct Launch {
  std::filesystem::path in = "/dev/null";
  std::filesystem::path out;      // created or emptied; read back where it is a regular file
  std::filesystem::path err;      // likewise
  std::filesystem::path workDir;  // empty: the test's own
  // Changes to the test's environment; an empty value removes the name.
  std::map<std::string, std::string> environment;
};

// Runs arguments (arguments[0] found on PATH) to its end.
Result Spawn(std::vector<std::string> arguments, const Launch& launch);

}  // namespace program_run
