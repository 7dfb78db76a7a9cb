#include "programs/ventorix-schedule/report_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "programs/ventorix-schedule/schedule_options.h"

namespace schedule {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReportProgram = "ventorix-schedule-report";

// Whether an exec failed only because nothing is at that path.
bool NothingThere(int error) {
  return error == ENOENT || error == ENOTDIR;
}

}  // namespace

int ExecReportProgram(char** argv) {
  const std::string needs = std::string("ventorix-schedule: --report needs ") + kReportProgram;
  std::error_code error;
  // The program's own file, whatever argv[0] says and through any links to it.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    Say(needs + ", but this program's own path can't be read: /proc/self/exe: " + error.message());
    return kUsageError;
  }
  // VENTORIX_REPORT_PROGRAM_DIR is the install's libexec/ventorix as seen from its bin folder.
  const fs::path installed =
      (self.parent_path() / VENTORIX_REPORT_PROGRAM_DIR / kReportProgram).lexically_normal();
  for (const fs::path& place : {installed, self.parent_path() / kReportProgram}) {
    execv(place.c_str(), argv);
    const int failure = errno;
    if (!NothingThere(failure)) {
      Say(needs + ", which can't be run: " + place.string() + ": " + std::strerror(failure));
      return kUsageError;
    }
  }
  Say(needs + ", not found at " + installed.string() + ": install it with the program");
  return kUsageError;
}

}  // namespace schedule
