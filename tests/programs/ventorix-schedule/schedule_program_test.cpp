// Runs ventorix-schedule as a user does and checks what it writes, where, and its exit status.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using program_run::ReadFile;
using program_run::Result;
using program_run::WriteFile;

class ScheduleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ventorix-schedule-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program with these arguments and this standard input, in the folder work/.
  Result Run(std::vector<std::string> arguments, const std::string& input = "") {
    WriteFile(dir_ / "stdin", input);
    arguments.insert(arguments.begin(), VENTORIX_SCHEDULE);
    return Spawn(arguments, (dir_ / "stdin").string(), StdoutPath());
  }

  // A command, argv[0] its path, with standard input and output from and to these files.
  Result Spawn(std::vector<std::string> arguments, const std::string& stdinPath,
               const std::string& stdoutPath) {
    return program_run::Spawn(std::move(arguments), {.in = stdinPath,
                                                     .out = stdoutPath,
                                                     .err = dir_ / "stderr",
                                                     .workDir = dir_ / "work",
                                                     .environment = {}});
  }

  fs::path Work(const std::string& name) const { return dir_ / "work" / name; }
  std::string StdoutPath() const { return (dir_ / "stdout").string(); }
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "work")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path dir_;
};

const std::string kGood =
    "Application Class,Specific Application,Quantity\nOffices,Office Space,12\n";
const std::string kGoodOut =
    "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
    "Offices,Office Space,12,per person,20,240\nTotal,,,,,240\n";
const std::string kBad = kGood + "Offices,Nowhere,1\n";

TEST_F(ScheduleProgram, ReadsAFileOrStandardInput) {
  // A file named is read, whatever standard input holds.
  WriteFile(Work("rooms.csv"), kGood);
  const Result file = Run({"rooms.csv"}, kBad);
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.out, kGoodOut);
  EXPECT_EQ(file.err, "");
  for (const auto& arguments : {std::vector<std::string>{"-"}, std::vector<std::string>{}}) {
    SCOPED_TRACE(arguments.empty() ? "no FILE" : "FILE -");
    const Result result = Run(arguments, kGood);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kGoodOut);
    EXPECT_EQ(result.err, "");
  }
  const Result bad = Run({}, kBad);
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "-:3: unknown specific application 'Nowhere'\n"
            "-: 1 of 2 rooms left out; no total written\n");
  EXPECT_EQ(bad.out, kGoodOut.substr(0, kGoodOut.find("Total")));
}

// Waiting without a word for a schedule typed at the terminal would look like a hang.
TEST_F(ScheduleProgram, NoFileFromATerminalIsAUsageError) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const Result result = Spawn({VENTORIX_SCHEDULE}, ptsname(terminal), StdoutPath());
  close(terminal);
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.err.starts_with("ventorix-schedule: give a schedule FILE, or - to type one"))
      << result.err;
}

TEST_F(ScheduleProgram, AnOutputFileIsReplacedWholeOnlyWhenEveryRowIsGood) {
  WriteFile(Work("out.csv"), "earlier\n");
  WriteFile(Work("bad.csv"), kBad);
  const Result failed = Run({"-o", "out.csv", "bad.csv"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err,
            "bad.csv:3: unknown specific application 'Nowhere'\n"
            "bad.csv: 1 of 2 rooms left out; no total written\n");
  EXPECT_EQ(ReadFile(Work("out.csv")), "earlier\n");
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"bad.csv", "out.csv"}));  // no leftovers

  const Result unusable = Run({"--output", "out.csv", "-"}, "Room\n1\n");
  EXPECT_EQ(unusable.status, 2);
  EXPECT_EQ(ReadFile(Work("out.csv")), "earlier\n");

  const Result written = Run({"--output", "out.csv", "-"}, kGood);
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(ReadFile(Work("out.csv")), kGoodOut);
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"bad.csv", "out.csv"}));

  // "-" is standard output, as it is standard input.
  const Result dash = Run({"-o", "-", "-"}, kGood);
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, kGoodOut);
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"bad.csv", "out.csv"}));

  const Result table = Run({"--table", "-o", "table.csv"});
  EXPECT_EQ(table.status, 0);
  EXPECT_TRUE(ReadFile(Work("table.csv")).starts_with("Application Class,"));
}

// A full disk or a file-size limit is said, with exit status 2, and an earlier file stays.
TEST_F(ScheduleProgram, AFailedWriteIsSaid) {
  std::string rows = "Application Class,Specific Application,Quantity\n";
  for (int i = 0; i < 20000; ++i) {
    rows += "Offices,Office Space,12\n";
  }
  WriteFile(Work("big.csv"), rows);
  WriteFile(Work("out.csv"), "earlier\n");
  const Result limited =
      Spawn({"/bin/sh", "-c", "ulimit -f 100 && exec \"$0\" -o out.csv big.csv", VENTORIX_SCHEDULE},
            "/dev/null", StdoutPath());
  EXPECT_EQ(limited.status, 2);
  EXPECT_EQ(limited.err, "out.csv: could not be written: File too large\n");
  EXPECT_EQ(ReadFile(Work("out.csv")), "earlier\n");
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"big.csv", "out.csv"}));

  const Result full = Spawn({VENTORIX_SCHEDULE, "big.csv"}, "/dev/null", "/dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "standard output: could not be written: No space left on device\n");
}

TEST_F(ScheduleProgram, UsageErrorsExitWithTwo) {
  fs::create_directory(Work("folder"));
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "ventorix-schedule: Unknown option 'bogus'.\n"},
      {{"missing.csv"}, "ventorix-schedule: missing.csv: No such file or directory\n"},
      {{"folder"}, "ventorix-schedule: folder: is a directory\n"},
      {{"a.csv", "b.csv"}, "ventorix-schedule: one schedule at a time, not 2\n"},
      {{"-o"}, "ventorix-schedule: Missing value after '-o'.\n"},
      {{"-o", "", "-"}, "ventorix-schedule: the output file has no name\n"},
      {{"--table", "rooms.csv"}, "ventorix-schedule: --table reads no schedule\n"},
      {{"-o", "folder", "-"}, "folder: could not be written: "},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.arguments.front());
    const Result result = Run(each.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(each.message)) << result.err;
  }
}
TEST_F(ScheduleProgram, HelpVersionAndTheTable) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("-o, --output <FILE>"), std::string::npos) << help.out;
  const Result version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ventorix-schedule 1.0.0\n");

  const Result table = Run({"--table"});
  EXPECT_EQ(table.status, 0);
  std::istringstream lines(table.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) {
    rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 84U);
  EXPECT_EQ(rows[0], "Application Class,Specific Application,Basis,Rate");
  EXPECT_EQ(rows[1], "\"Dry Cleaners,Laundries\",Commercial Laundry,per person,25");
  // With a quantity for every entry, the table is a schedule.
  std::string schedule = rows[0] + ",Quantity\n";
  for (std::size_t i = 1; i < rows.size(); ++i) {
    schedule += rows[i] + ",1\n";
  }
  const Result computed = Run({}, schedule);
  EXPECT_EQ(computed.status, 0) << computed.err;
  EXPECT_NE(computed.out.rfind("\nTotal,"), std::string::npos);
}

// Reads a FIFO while the program writes into it. The reading end is open before the program
// starts, so that the program's open never waits, and the reading stops once the program has
// ended and the pipe is drained, so that no fault of the program leaves the test waiting.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo)
      : end_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this] { Read(); }) {}
  ~FifoReader() {
    if (thread_.joinable()) {
      Finish();
    }
  }

  // All that came through; call once the program has ended.
  std::string Finish() {
    ended_ = true;
    thread_.join();
    close(end_);
    return bytes_;
  }

 private:
  void Read() {
    std::array<char, 1 << 16> chunk;
    for (;;) {
      const bool last = ended_;
      ssize_t got = 0;
      while ((got = read(end_, chunk.data(), chunk.size())) > 0) {
        bytes_.append(chunk.data(), static_cast<std::size_t>(got));
      }
      if (last || end_ < 0) {
        return;
      }
      // With no writer, read gives 0 and poll returns at once: a pause, not a busy loop.
      if (got == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        pollfd ready{end_, POLLIN, 0};
        poll(&ready, 1, 100);
      }
    }
  }

  const int end_;
  std::atomic<bool> ended_ = false;
  std::string bytes_;
  std::thread thread_;
};

const std::string kBadErr =
    "bad.csv:3: unknown specific application 'Nowhere'\n"
    "bad.csv: 1 of 2 rooms left out; no total written\n";

// Replacing a device or a FIFO would take it from everyone else (as root, /dev/null would become
// a plain file) and leave a FIFO's reader with nothing: they are written into as they stand, and
// still only when every row is good. A symbolic link stays, and the file it names is replaced.
TEST_F(ScheduleProgram, AnOutputIsWrittenIntoWhatItNames) {
  // Bigger than a pipe holds, so that the program has to wait for its reader.
  std::string big = "Application Class,Specific Application,Quantity\n";
  std::string bigOut = "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n";
  for (int i = 0; i < 20000; ++i) {
    big += "Offices,Office Space,12\n";
    bigOut += "Offices,Office Space,12,per person,20,240\n";
  }
  bigOut += "Total,,,,,4800000\n";
  WriteFile(Work("good.csv"), kGood);
  WriteFile(Work("bad.csv"), kBad);
  WriteFile(Work("big.csv"), big);
  WriteFile(Work("linked.csv"), "earlier\n");
  ASSERT_EQ(mkfifo(Work("pipe").c_str(), 0600), 0);
  fs::create_symlink("linked.csv", Work("link.csv"));
  fs::create_symlink("/dev/full", Work("full"));
  const std::vector<std::string> files = {"bad.csv",  "big.csv",    "full", "good.csv",
                                          "link.csv", "linked.csv", "pipe"};
  const struct {
    std::string output;
    std::string input;
    int status;
    std::string err;
    std::string readBack;  // the FIFO's reader or the file the link names: what reached it
    std::string arrived;
  } cases[] = {
      {"/dev/null", "good.csv", 0, "", "", ""},
      {"/dev/full", "good.csv", 2, "/dev/full: could not be written: No space left on device\n", "",
       ""},
      // Any byte written into /dev/full would have failed.
      {"full", "bad.csv", 1, kBadErr, "", ""},
      {"pipe", "big.csv", 0, "", "pipe", bigOut},
      {"pipe", "bad.csv", 1, kBadErr, "pipe", ""},
      {"link.csv", "bad.csv", 1, kBadErr, "linked.csv", "earlier\n"},
      {"link.csv", "good.csv", 0, "", "linked.csv", kGoodOut},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.output + " from " + each.input);
    std::optional<FifoReader> reader;
    if (each.readBack == "pipe") {
      reader.emplace(Work("pipe"));
    }
    const Result result =
        Spawn({"/usr/bin/timeout", "60", VENTORIX_SCHEDULE, "-o", each.output, each.input},
              "/dev/null", StdoutPath());
    EXPECT_EQ(result.status, each.status);
    EXPECT_EQ(result.err, each.err);
    EXPECT_EQ(result.out, "");
    if (reader) {
      EXPECT_EQ(reader->Finish(), each.arrived);
    } else if (!each.readBack.empty()) {
      EXPECT_EQ(ReadFile(Work(each.readBack)), each.arrived);
    }
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/null")));
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/full")));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Work("pipe"))));
    EXPECT_EQ(fs::read_symlink(Work("link.csv")), "linked.csv");
    EXPECT_EQ(fs::read_symlink(Work("full")), "/dev/full");
    EXPECT_EQ(WorkFiles(), files);  // nothing left beside them
  }
}

// The systems table in place of the schedule it was worked out from would lose the schedule,
// by whatever name the output reaches it; the rooms, every column kept, may replace theirs.
TEST_F(ScheduleProgram, SystemsAreNotWrittenOverTheScheduleRead) {
  const fs::path golden = VENTORIX_GOLDEN_DIR;
  const std::string schedule = ReadFile(golden / "systems.csv");
  WriteFile(Work("systems.csv"), schedule);
  fs::create_directory(Work("sub"));
  fs::create_symlink("systems.csv", Work("link.csv"));
  fs::create_hard_link(Work("systems.csv"), Work("hard.csv"));
  const struct {
    std::string output;
    std::string input;
  } cases[] = {
      {"systems.csv", "systems.csv"},        {"./systems.csv", "systems.csv"},
      {"sub/../systems.csv", "systems.csv"}, {Work("systems.csv").string(), "systems.csv"},
      {"link.csv", "systems.csv"},           {"systems.csv", "link.csv"},
      {"hard.csv", "systems.csv"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.output + " from " + each.input);
    const Result result = Run({"--systems", "-o", each.output, each.input});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "ventorix-schedule: " + each.output +
                              ": is the schedule being read: --systems would replace it with the "
                              "systems table\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(Work("systems.csv")), schedule);
    EXPECT_EQ(fs::hard_link_count(Work("systems.csv")), 2U);
    EXPECT_EQ(fs::read_symlink(Work("link.csv")), "systems.csv");
    EXPECT_EQ(WorkFiles(),
              (std::vector<std::string>{"hard.csv", "link.csv", "sub", "systems.csv"}));
  }

  const Result elsewhere = Run({"--systems", "-o", "intake.csv", "link.csv"});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(ReadFile(Work("intake.csv")), ReadFile(golden / "systems.expected.csv"));

  WriteFile(Work("rooms.csv"), kGood);
  const Result rooms = Run({"-o", "rooms.csv", "rooms.csv"});
  EXPECT_EQ(rooms.status, 0) << rooms.err;
  EXPECT_EQ(ReadFile(Work("rooms.csv")), kGoodOut);
}

}  // namespace

namespace {

// A rate table of the user's: refused with status 2 and nothing written, or read and used. The
// rates are invented.
TEST_F(ScheduleProgram, ARateTableOfTheUsers) {
  WriteFile(Work("own.csv"),
            "Studio Rates (invented)\nSpace Type,Rp (cfm/person),Ra (cfm/sq.ft.)\n"
            "Studio,7.25,0.11\n");
  WriteFile(Work("mixed.csv"), "Space Type,Rp (cfm/person),Ra (L/s/m2)\nStudio,1,2\n");
  WriteFile(Work("rooms.csv"), "Space Type,People,Area (sq.ft.)\nStudio,12,1000\n");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      // 12 x 7.25 + 1000 x 0.11 = 197 cfm; 197 x 0.4719474432 = 92.97... -> 93.0 L/s.
      {{"--rates", "own.csv", "rooms.csv"},
       0,
       "Space Type,People,Area (sq.ft.),Vbz (cfm),Voz (cfm)\nStudio,12,1000,197,197\n"
       "Total,,,,197\n",
       ""},
      {{"--rates", "own.csv", "--units", "si", "rooms.csv"},
       0,
       "Space Type,People,Area (sq.ft.),Vbz (L/s),Voz (L/s)\nStudio,12,1000,93.0,93.0\n"
       "Total,,,,93.0\n",
       ""},
      {{"--rates", "mixed.csv", "rooms.csv"},
       2,
       "",
       "ventorix-schedule: mixed.csv:1: cfm and L/s columns in one table: 'Rp (cfm/person)' and "
       "'Ra (L/s/m2)'\n"},
      {{"--rates", "none.csv", "rooms.csv"},
       2,
       "",
       "ventorix-schedule: none.csv: cannot be opened: No such file or directory\n"},
      {{"--units", "si", "rooms.csv"},
       2,
       "",
       "ventorix-schedule: --units is for a --rates table: give --rates\n"},
      {{"--rates", "own.csv", "--ev", "guessed", "rooms.csv"},
       2,
       "",
       "ventorix-schedule: --ev takes calculated or simplified, not 'guessed'\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.arguments[1] + " " + each.arguments[2]);
    const Result result = Run(each.arguments);
    EXPECT_EQ(result.status, each.status);
    EXPECT_EQ(result.out, each.out);
    EXPECT_TRUE(result.err.starts_with(each.err)) << result.err;
  }
}

}  // namespace
