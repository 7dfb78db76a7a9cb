#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "schedule/schedule_run.h"

// A run of the schedule library as the tests look at it: what it wrote and said.
namespace schedule_tests {

using schedule::RunOptions;
using schedule::RunStatus;

struct Outcome {
  RunStatus status;
  std::string output;
  std::vector<std::string> messages;
};

// A run over a stream, which it closes: a file as opened from disk, or bytes as from a pipe.
Outcome RunOnStream(std::FILE* stream, const std::string& name, const RunOptions& options);

// A run over these bytes as the schedule called name; none at all read as an empty file.
Outcome RunOn(const std::string& input, const std::string& name = "rooms.csv",
              const RunOptions& options = {});
Outcome RunOn(const std::string& input, const RunOptions& options);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace schedule_tests
