/*
 * Runs the schedule library inside the test process and gathers its status, output and messages
 * into one value. Input held in memory is first opened as a stream, so every run goes through the
 * function that takes a stream and closes it.
 */
#include "tests/schedule/run_outcome.h"

#include <fstream>
#include <sstream>

namespace schedule_tests {

using schedule::RunSchedule;

Outcome RunOnStream(std::FILE* stream, const std::string& name, const RunOptions& options) {
  Outcome outcome{};
  outcome.status = RunSchedule(
      stream, name,
      [&outcome](std::string_view bytes) {
        outcome.output.append(bytes);
        return true;
      },
      [&outcome](std::string_view message) { outcome.messages.emplace_back(message); }, options);
  std::fclose(stream);
  return outcome;
}

// The cast is only for fmemopen's signature, as mode "rb" writes nothing. The stream reads the
// caller's own bytes, which outlive the run.
Outcome RunOn(const std::string& input, const std::string& name, const RunOptions& options) {
  // fmemopen refuses no bytes at all.
  std::FILE* stream = input.empty() ? std::fopen("/dev/null", "rb")
                                    : fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  return RunOnStream(stream, name, options);
}

Outcome RunOn(const std::string& input, const RunOptions& options) {
  return RunOn(input, "rooms.csv", options);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace schedule_tests
