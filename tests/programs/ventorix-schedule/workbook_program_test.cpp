// ventorix-schedule over .xlsx workbooks, as a user runs it: read from a file or a pipe, the
// sheet chosen, the files refused, and workbooks written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using program_run::ReadFile;
using program_run::Result;

const fs::path kWorkbooks = VENTORIX_WORKBOOKS_DIR;

class WorkbookProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ventorix-workbook-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program with these arguments, standard input from /dev/null, in the test's folder.
  Result Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), VENTORIX_SCHEDULE);
    return Shell(arguments, "/dev/null");
  }

  Result Shell(std::vector<std::string> arguments, const fs::path& in) const {
    return program_run::Spawn(std::move(arguments), {.in = in,
                                                     .out = dir_ / "stdout",
                                                     .err = dir_ / "stderr",
                                                     .workDir = dir_,
                                                     .environment = {}});
  }

  fs::path Path(const std::string& name) const { return dir_ / name; }

 private:
  fs::path dir_;
};

std::string Workbook(const std::string& name) {
  return (kWorkbooks / name).string();
}

// From a file, from a pipe (read into memory, as a ZIP can't be read in one pass) and under a
// name that says CSV, a workbook gives what LibreOffice's CSV of its sheet gives.
TEST_F(WorkbookProgram, AWorkbookIsKnownByItsContent) {
  const Result csv = Run({Workbook("libreoffice.csv")});
  ASSERT_EQ(csv.status, 0) << csv.err;
  fs::copy_file(Workbook("libreoffice.xlsx"), Path("schedule.csv"));
  const std::vector<std::pair<std::string, Result>> runs = {
      {"file", Run({Workbook("libreoffice.xlsx")})},
      {"named as CSV", Run({"schedule.csv"})},
      {"pipe",
       Shell({"sh", "-c", "cat '" + Workbook("libreoffice.xlsx") + "' | '" VENTORIX_SCHEDULE "' -"},
             "/dev/null")},
  };
  for (const auto& [how, run] : runs) {
    EXPECT_EQ(run.status, 0) << how << ": " << run.err;
    EXPECT_EQ(run.out, csv.out) << how;
  }
  EXPECT_NE(csv.out.find(",8.2,820,per person,15,123,"), std::string::npos) << csv.out;
}

TEST_F(WorkbookProgram, RefusedFilesWriteNothingAndExit2) {
  for (const std::string name :
       {"old_binary.xls", "opendocument.ods", "damaged.xlsx", "cut_short.xlsx"}) {
    const Result result = Run({Workbook(name), "-o", "out.csv"});
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_EQ(result.out, "") << name;
    EXPECT_NE(result.err.find(": save "), std::string::npos) << name << ": " << result.err;
    EXPECT_FALSE(fs::exists(Path("out.csv"))) << name;
  }
}

TEST_F(WorkbookProgram, SheetPicksASheetAndAnUnknownOneIsNamedWithTheOthers) {
  const Result rooms = Run({"--check", "--sheet", "Rooms", Workbook("libreoffice.xlsx")});
  EXPECT_EQ(rooms.status, 0) << rooms.err;
  const Result unknown = Run({"--sheet", "Plans", Workbook("libreoffice.xlsx")});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, Workbook("libreoffice.xlsx") +
                             ": the workbook has no sheet 'Plans': its sheets are 'Rooms', "
                             "'Notes'\n");
  const Result table = Run({"--table", "--sheet", "Rooms"});
  EXPECT_EQ(table.status, 2);
  EXPECT_EQ(table.out, "");
}

// Text with the empty fields at the ends of its lines gone: a sheet read back is written across
// its own columns.
std::string WithoutEmptyEnds(const std::string& text) {
  std::string trimmed;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    trimmed += line.substr(0, line.find_last_not_of(',') + 1) + "\n";
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return trimmed;
}

// -o NAME.xlsx, in any case, writes a workbook that reads back as the CSV output; standard
// output stays CSV.
TEST_F(WorkbookProgram, AnXlsxOutputIsAWorkbookOfTheSameRows) {
  for (const bool systems : {false, true}) {
    std::vector<std::string> arguments = {Workbook("libreoffice.xlsx")};
    if (systems) {
      arguments.push_back("--systems");
    }
    const Result csv = Run(arguments);
    arguments.insert(arguments.end(), {"-o", "Out.XLSX"});
    const Result written = Run(arguments);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, csv.err);
    ASSERT_TRUE(ReadFile(Path("Out.XLSX")).starts_with("PK"));
    // The rooms are a schedule again (the systems are not; tests/schedule reads their cells).
    if (!systems) {
      const Result back = Run({"Out.XLSX"});
      EXPECT_EQ(back.status, 0) << back.err;
      EXPECT_EQ(WithoutEmptyEnds(back.out), WithoutEmptyEnds(csv.out));
    }
    EXPECT_TRUE(csv.out.starts_with("Riverside Offices")) << csv.out;
    fs::remove(Path("Out.XLSX"));
  }
  const Result standard = Run({Workbook("libreoffice.xlsx"), "-o", "-"});
  EXPECT_TRUE(standard.out.starts_with("Riverside Offices: outdoor air,,,,,\n")) << standard.out;
}

TEST_F(WorkbookProgram, AWorkbookIsWrittenOnlyWhenEveryRowIsGood) {
  const Result bad = Run({Workbook("openpyxl.xlsx"), "-o", "rooms.xlsx"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_FALSE(fs::exists(Path("rooms.xlsx")));
  // Nor is a workbook replaced by its one sheet: its other sheets and formulas would be lost.
  fs::copy_file(Workbook("libreoffice.xlsx"), Path("book.xlsx"));
  const Result same = Run({"book.xlsx", "-o", "book.xlsx"});
  EXPECT_EQ(same.status, 2);
  EXPECT_EQ(same.err,
            "ventorix-schedule: book.xlsx: is the workbook being read: writing it would lose its "
            "other sheets and formulas\n");
  EXPECT_EQ(ReadFile(Path("book.xlsx")), ReadFile(Workbook("libreoffice.xlsx")));
}

}  // namespace
