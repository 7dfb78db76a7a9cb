// Runs ventorix-schedule as a user does and checks what it writes, where, and its exit status.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or was ended by a signal, which no
// expected exit status equals.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text, with no error raised.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so a
// program started afterwards sees the whole text.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a folder of its own. The program runs in work/, while the files for its standard
// streams lie beside that folder, so a listing of work/ shows only what the test and the program
// put there.
class ScheduleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate folders.
    dir_ = fs::temp_directory_path() /
           ("ventorix-schedule-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that ended before its clean-up may still
    // be there.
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
    // Created here because the open of standard output below has no O_CREAT. It also means that a
    // run sent elsewhere, such as to /dev/full, reports empty output and not that of an earlier
    // run.
    WriteFile(dir_ / "stdout", "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string workDir = (dir_ / "work").string();
    // These actions take place in the child before the program is loaded, and posix_spawn does not
    // search PATH. A relative argv[0] would therefore be looked up from work/.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must not change until the spawn. The
    // list has to end with a null pointer.
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      // An exit status exists only after a normal exit; a crash or a fatal signal gives -1.
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFile(dir_ / "stdout");
    result.err = ReadFile(dir_ / "stderr");
    return result;
  }

  fs::path Work(const std::string& name) const { return dir_ / "work" / name; }
  std::string StdoutPath() const { return (dir_ / "stdout").string(); }
  // Sorted because a directory is listed in no fixed order and the tests compare whole lists.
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
// The airflow is 12 people at 20 cfm each, so 240, and with one room the total is the same.
const std::string kGoodOut =
    "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
    "Offices,Office Space,12,per person,20,240\nTotal,,,,,240\n";
const std::string kBad = kGood + "Offices,Nowhere,1\n";

TEST_F(ScheduleProgram, ReadsAFileOrStandardInput) {
  // A file named is read, whatever standard input holds.
  WriteFile(Work("rooms.csv"), kGood);
  // Standard input holds the bad schedule here, so reading it by mistake would change both status
  // and output.
  const Result file = Run({"rooms.csv"}, kBad);
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.out, kGoodOut);
  EXPECT_EQ(file.err, "");
  for (const auto& arguments : {std::vector<std::string>{"-"}, std::vector<std::string>{}}) {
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
  // The header and the good row are still written to standard output; only the total is missing.
  EXPECT_EQ(bad.out, kGoodOut.substr(0, kGoodOut.find("Total")));
}

// Waiting without a word for a schedule typed at the terminal would look like a hang.
TEST_F(ScheduleProgram, NoFileFromATerminalIsAUsageError) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  // The other end can be opened only after grantpt and unlockpt.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const Result result = Spawn({VENTORIX_SCHEDULE}, ptsname(terminal), StdoutPath());
  // Closed only once the program has ended, because closing this end earlier would hang up the
  // terminal that the program has as its standard input.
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

  // A header without the needed columns makes the whole input unusable, so the status is 2 and not
  // the 1 of a bad row. The earlier file stays in both cases.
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
  // The unchanged list shows that no file named "-" was made.
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"bad.csv", "out.csv"}));

  const Result table = Run({"--table", "-o", "table.csv"});
  EXPECT_EQ(table.status, 0);
  EXPECT_TRUE(ReadFile(Work("table.csv")).starts_with("Application Class,"));
}

// A full disk or a file-size limit is said, with exit status 2, and an earlier file stays.
TEST_F(ScheduleProgram, AFailedWriteIsSaid) {
  // Each row takes 24 bytes, so the 20000 rows come to 480,000 bytes, far more than the limit set
  // below lets the output reach.
  std::string rows = "Application Class,Specific Application,Quantity\n";
  for (int i = 0; i < 20000; ++i) {
    rows += "Offices,Office Space,12\n";
  }
  WriteFile(Work("big.csv"), rows);
  WriteFile(Work("out.csv"), "earlier\n");
  // The shell takes the argument after its script as $0, and exec puts the program in its place,
  // so the status is the program's own. The limit is at most 102,400 bytes, whether the shell
  // counts blocks of 512 or 1024. Passing it raises SIGXFSZ, which by default ends a process, so
  // status 2 also shows that the program outlived the signal.
  const Result limited =
      Spawn({"/bin/sh", "-c", "ulimit -f 100 && exec \"$0\" -o out.csv big.csv", VENTORIX_SCHEDULE},
            "/dev/null", StdoutPath());
  EXPECT_EQ(limited.status, 2);
  EXPECT_EQ(limited.err, "out.csv: could not be written: File too large\n");
  EXPECT_EQ(ReadFile(Work("out.csv")), "earlier\n");
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"big.csv", "out.csv"}));

  // On Linux, /dev/full fails each write with the error of a full disk.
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
    // Only the beginning is compared, as the last case leaves out the reason given by the system.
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
  // One header line and 83 entries; a change to the number of entries in the table must be matched
  // here.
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
  // A total is written only when no room is left out, so finding it shows that every entry's names
  // were recognised.
  EXPECT_NE(computed.out.rfind("\nTotal,"), std::string::npos);
}

}  // namespace
