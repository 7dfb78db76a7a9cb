// Runs ventorix-schedule --report as a user does and reads the PDF back with poppler's tools:
// the text a reviewer sees and searches, the fonts, the metadata and the paper. Each test leaves
// a picture of its report's first page beside the windows' screenshots.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using program_run::ReadFile;
using program_run::Result;
using program_run::WriteFile;

// Runs argv (argv[0] found on PATH) with standard input from stdinPath and its outputs into
// files in dir; the environment is this one with the changes given (an empty value removes a
// name).
Result Spawn(std::vector<std::string> arguments, const fs::path& dir,
             const std::map<std::string, std::string>& changes = {},
             const fs::path& stdinPath = "/dev/null") {
  return program_run::Spawn(std::move(arguments), {.in = stdinPath,
                                                   .out = dir / "spawn.out",
                                                   .err = dir / "spawn.err",
                                                   .workDir = {},
                                                   .environment = changes});
}

// Every run of blanks and line ends as one space: a sentence reads the same however the report
// wraps it.
std::string OneLine(const std::string& text) {
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    line += (line.empty() ? "" : " ") + word;
  }
  return line;
}

// The number of a room's row, "R12 ..." gives 12; nothing for another line.
std::optional<int> RoomNumber(const std::string& line) {
  std::size_t digits = 1;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) != 0) {
    ++digits;
  }
  if (!line.starts_with('R') || digits == 1 || digits >= line.size() || line[digits] != ' ') {
    return std::nullopt;
  }
  return std::stoi(line.substr(1, digits - 1));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Whether one line holds the words in this order, each a whole word (of blanks around it).
bool LineHolds(const std::string& line, const std::vector<std::string>& words) {
  std::size_t at = 0;
  for (const std::string& word : words) {
    for (;;) {
      at = line.find(word, at);
      if (at == std::string::npos) {
        return false;
      }
      const bool starts = at == 0 || line[at - 1] == ' ';
      const bool ends = at + word.size() == line.size() || line[at + word.size()] == ' ';
      at += word.size();
      if (starts && ends) {
        break;
      }
    }
  }
  return true;
}

bool AnyLineHolds(const std::string& text, const std::vector<std::string>& words) {
  const auto lines = Lines(text);
  return std::any_of(lines.begin(), lines.end(),
                     [&words](const std::string& line) { return LineHolds(line, words); });
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// A figure as printed, "10,500.5", exactly.
mpq_class Exact(std::string figure) {
  std::erase(figure, ',');
  const std::size_t point = figure.find('.');
  std::string denominator = "1";
  if (point != std::string::npos) {
    denominator.append(figure.size() - point - 1, '0');
    figure.erase(point, 1);
  }
  mpq_class value{mpz_class(figure, 10), mpz_class(denominator, 10)};  // "075" is not octal
  value.canonicalize();
  return value;
}

// The figure that starts at pos (digits, commas, a point), pos moved past it; empty where none.
std::string FigureAt(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) != 0 ||
                               text[pos] == ',' || text[pos] == '.')) {
    ++pos;
  }
  return text.substr(start, pos - start);
}

// Whether literal stands at pos, pos moved past it where it does.
bool Skip(const std::string& text, std::size_t& pos, std::string_view literal) {
  if (text.compare(pos, literal.size(), literal) != 0) {
    return false;
  }
  pos += literal.size();
  return true;
}

// The figures of one worked equation, "Vot = Von / (1 + Von / Vst - Voz / Vsz) = A / (1 + B /
// C - D / E) = F cfm", that starts at pos; nothing where the text does not read so. (std::regex
// would do, but g++ 12 warns of its own headers under the sanitizers.)
std::optional<std::vector<std::string>> EquationAt(const std::string& text, std::size_t pos) {
  std::vector<std::string> figures;
  for (const std::string_view before :
       {"Vot = Von / (1 + Von / Vst - Voz / Vsz) = ", " / (1 + ", " / ", " - ", " / ", ") = "}) {
    if (!Skip(text, pos, before)) {
      return std::nullopt;
    }
    figures.push_back(FigureAt(text, pos));
    if (figures.back().empty()) {
      return std::nullopt;
    }
  }
  if (!Skip(text, pos, " cfm") || figures.back().find('.') != std::string::npos) {
    return std::nullopt;
  }
  return figures;
}

// Every worked equation of the report keyed in as printed, Von / (1 + Von / Vst - Voz / Vsz)
// on exact fractions and rounded up: each must give the intake printed after it. The number of
// equations.
std::size_t KeyEachEquationIn(const std::string& flowing) {
  std::size_t count = 0;
  for (std::size_t at = flowing.find("Vot = Von"); at != std::string::npos;
       at = flowing.find("Vot = Von", at + 1)) {
    const auto m = EquationAt(flowing, at);
    if (!m) {
      continue;
    }
    SCOPED_TRACE(flowing.substr(at, 120));
    EXPECT_EQ((*m)[0], (*m)[1]);  // Von, both times
    const mpq_class von = Exact((*m)[0]);
    const mpq_class quotient = von / (1 + von / Exact((*m)[2]) - Exact((*m)[3]) / Exact((*m)[4]));
    mpz_class roundedUp;
    mpz_cdiv_q(roundedUp.get_mpz_t(), quotient.get_num_mpz_t(), quotient.get_den_mpz_t());
    EXPECT_EQ(roundedUp, Exact((*m)[5]));
    ++count;
  }
  return count;
}

// The README's two systems.
const std::string kTwoSystems =
    "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
    "101,AHU-1,Offices,Office Space,15,1000\n"
    "102,AHU-1,Offices,Office Space,60,9000\n"
    "201,AHU-2,Education,Classroom,30,2000\n"
    "202,AHU-2,Public Spaces,Corridors and Utilities,2000,400\n";

// 2026-01-01 00:00:00 UTC.
const std::string kEpoch = "1767225600";

class ReportProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name_.begin(), name_.end(), '/', '-');
    dir_ = fs::temp_directory_path() /
           ("ventorix-report-test-" + std::to_string(getpid()) + "-" + name_);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  // The program run headless: no display of any kind, the date fixed.
  Result Run(std::vector<std::string> arguments, std::map<std::string, std::string> changes = {}) {
    arguments.insert(arguments.begin(), VENTORIX_SCHEDULE);
    changes.emplace("SOURCE_DATE_EPOCH", kEpoch);
    changes.emplace("DISPLAY", "");
    changes.emplace("WAYLAND_DISPLAY", "");
    changes.emplace("XDG_CONFIG_HOME", Path("config").string());
    return Spawn(arguments, dir_, changes);
  }

  // The report of this schedule, made into report.pdf; the picture of its first page kept.
  void Report(const std::string& schedule, std::vector<std::string> options = {}) {
    WriteFile(Path("schedule.csv"), schedule);
    options.insert(options.begin(), {"--report", Path("report.pdf").string()});
    options.push_back(Path("schedule.csv").string());
    const Result result = Run(options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");  // no CSV where -o does not ask for one
    Picture(Path("report.pdf"));
  }

  void Picture(const fs::path& pdf) const {
    fs::create_directories(VENTORIX_PICTURES_DIR);
    Spawn({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf.string(),
           std::string(VENTORIX_PICTURES_DIR) + "/report-" + name_},
          dir_);
  }

  std::string Tool(std::vector<std::string> arguments) const {
    const Result result = Spawn(std::move(arguments), dir_);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }
  std::string Text(const std::string& pdf = "report.pdf") const {
    return Tool({"pdftotext", "-layout", Path(pdf).string(), "-"});
  }
  std::string Info(const std::string& pdf = "report.pdf") const {
    return Tool({"pdfinfo", Path(pdf).string()});
  }

 private:
  std::string name_;
  fs::path dir_;
};

TEST_F(ReportProgram, TheTwoSystemsWithEveryFigureAndTheirEquationsWorked) {
  Report(kTwoSystems);
  const std::string text = Text();
  // The systems table: the figures of --systems, thousands grouped.
  const std::vector<std::vector<std::string>> systemRows = {
      {"AHU-1", "2", "1,500", "10,000", "0.150", "101", "0.300", "0.176", "1,765"},
      {"AHU-2", "2", "550", "2,400", "0.229", "202", "0.250", "0.234", "562"},
      {"Total", "4", "2,050", "12,400", "2,327"},
  };
  // The rooms by system, each with its subtotal, then the building's.
  const std::vector<std::vector<std::string>> roomRows = {
      {"System", "AHU-1"},
      {"101", "Offices", "Office Space", "15 people", "20 cfm/person", "300", "1,000", "0.300"},
      {"102", "Offices", "Office Space", "60 people", "20 cfm/person", "1,200", "9,000", "0.133"},
      {"Subtotal AHU-1, 2 rooms", "1,500", "10,000"},
      {"System", "AHU-2"},
      {"201", "Education", "Classroom", "30 people", "15 cfm/person", "450", "2,000", "0.225"},
      {"202", "Public Spaces", "Corridors and Utilities", "2,000 sq.ft.", "0.05 cfm/sq.ft.", "100",
       "400", "0.250"},
      {"Subtotal AHU-2, 2 rooms", "550", "2,400"},
      {"Total, 4 rooms", "2,050", "12,400"},
      {"Page 1 of 2"},  // the sign-off and the seal's box on a page of their own
  };
  for (const auto& rows : {systemRows, roomRows}) {
    for (const auto& row : rows) {
      EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
    }
  }
  const std::string flowing = OneLine(text);
  for (const char* sentence : {
           "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 1,500 / (1 + 1,500 / 10,000 - 300 / "
           "1,000) = 1,765 cfm, rounded up. X = 0.150, Z = 0.300 (room 101), Y = 0.176 (to three "
           "places).",
           "AHU-2: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 550 / (1 + 550 / 2,400 - 100 / 400) = "
           "562 cfm, rounded up. X = 0.229, Z = 0.250 (room 202), Y = 0.234 (to three places).",
           "Y = X / (1 + X - Z)",
           "supply air of one outdoor-air fraction",
           "ASHRAE Standard 62-1989",
           "83 specific applications in 15 classes",
           "Schedule: schedule.csv (4 rooms, SHA-256 ",
           "Date: 2026-01-01",
           "Program: ventorix-schedule 1.0.0",
           "Prepared by",
           "Checked by",
       }) {
    EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << flowing;
  }
  // In the order of the report.
  std::size_t at = 0;
  for (const char* heading : {"Basis", "Systems", "Equations", "Rooms", "Sign-off"}) {
    at = flowing.find(" " + std::string(heading) + " ", at);
    EXPECT_NE(at, std::string::npos) << heading;
  }
}

// Design outdoor air against the intake: AHU-1 schedules 2,000 cfm for an intake of 1,765, AHU-2
// 500 for 562; the notes say what the run says on standard error.
TEST_F(ReportProgram, TheMarginOverTheIntakeAndWhatLooksAmiss) {
  const std::string schedule = ReadFile(fs::path(VENTORIX_GOLDEN_DIR) / "design_outdoor_air.csv");
  Report(schedule);
  const std::string text = Text();
  for (const std::vector<std::string>& row :
       std::vector<std::vector<std::string>>{{"AHU-1", "1,765", "2,000", "235"},
                                             {"AHU-2", "562", "500", "-62, below the"},
                                             {"room 101 on lines 2 and 9"},
                                             {"line 9: 0 cfm of outdoor air"}}) {
    EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
  }
  const std::string flowing = OneLine(text);
  for (const char* sentence :
       {"AHU-2 takes in 500 cfm of outdoor air, 62 cfm below the 562 cfm it needs",
        "AHU-4 takes in 98% outdoor air; its critical room 401 has Z = 0.995",
        "-62, below the intake"}) {
    EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << flowing;
  }
  EXPECT_EQ(Count(flowing, "below the intake"), 1u) << flowing;
}

TEST_F(ReportProgram, ArchivalWithEmbeddedFontsAndTheSameTextEachRun) {
  Report("Project,Elm Street School\n" + kTwoSystems);
  const std::string info = Info();
  EXPECT_NE(info.find("Title:           Project: Elm Street School\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         ventorix-schedule 1.0.0\n"), std::string::npos) << info;
  const std::string meta = Tool({"pdfinfo", "-meta", Path("report.pdf").string()});
  EXPECT_NE(meta.find("pdfaid:part=\"1\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("pdfaid:conformance=\"B\""), std::string::npos) << meta;
  // Every font embedded, and the report's own.
  const auto fonts = Lines(Tool({"pdffonts", Path("report.pdf").string()}));
  ASSERT_GT(fonts.size(), 2u);
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_TRUE(LineHolds(fonts[i], {"yes"})) << fonts[i];
    EXPECT_EQ(fonts[i].rfind("LiberationSans", 0), 0u) << fonts[i];
  }
  const std::string first = Text();
  fs::rename(Path("report.pdf"), Path("first.pdf"));
  Report("Project,Elm Street School\n" + kTwoSystems);
  EXPECT_EQ(Text(), first);
}

TEST_F(ReportProgram, ATitleBlockAndNotesWithoutSystems) {
  Report(
      "sep=;\n"
      "Project;Elm Street School\n"
      ";;;\n"
      "For permit, rev. C\n"
      "Engineer;J. Doe;PE 12345\n"
      "Room;Application Class;Specific Application;People;Area (sq.ft.);Rooms\n"
      "101;Offices;Office Space;12;;\n"
      "C1;Public Spaces;Corridors and Utilities;;1200;\n"
      ";Hotels,Motels,Resorts,Dormitories;Bedrooms;;;3\n"
      "TOTAL;;;;1200;\n"
      "Notes:;;;;;\n"
      "1. Corridor area from the architect's plan;;;;;\n");
  const std::string text = Text();
  const std::string flowing = OneLine(text);
  for (const char* line :
       {"Project: Elm Street School", "For permit, rev. C", "Engineer: J. Doe, PE 12345",
        "Notes:", "1. Corridor area from the architect's plan"}) {
    EXPECT_TRUE(AnyLineHolds(text, {line})) << line << "\n" << text;
  }
  EXPECT_EQ(flowing.find("sep="), std::string::npos);
  EXPECT_EQ(flowing.find("TOTAL"), std::string::npos);  // the report writes its own
  EXPECT_EQ(flowing.find("Equations"), std::string::npos);
  EXPECT_EQ(flowing.find("System"), std::string::npos);
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           {"Project: Elm Street School"},  // the running head
           {"101", "Offices", "Office Space", "12 people", "20 cfm/person", "240"},
           {"C1", "Public Spaces", "Corridors and Utilities", "1,200 sq.ft.", "0.05 cfm/sq.ft.",
            "60"},
           // A long name on one line where the columns have room for it.
           {"line 9", "Hotels,Motels,Resorts,Dormitories", "Bedrooms", "3 rooms", "30 cfm/room",
            "90"},
           {"Total, 3 rooms", "390"}}) {
    EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
  }
  EXPECT_EQ(Count(text, "Project: Elm Street School"), 2u);  // the head and the project block
}

// A schedule of 300 rooms in 7 systems, some with names long enough to wrap.
std::string ManyRooms() {
  std::string schedule =
      "Project,Tower\nRoom,System,Application Class,Specific Application,"
      "Quantity,Supply Airflow (cfm)\n";
  for (int i = 1; i <= 300; ++i) {
    const std::string name =
        "R" + std::to_string(i) + (i % 17 == 0 ? " north open office beside the stair core" : "");
    schedule += name + ",AHU-" + std::to_string(i % 7 + 1) + ",Offices,Office Space," +
                std::to_string(i) + "," + std::to_string(i * 100) + "\n";
  }
  return schedule;
}

TEST_F(ReportProgram, ThreeHundredRoomsOverPagesWithHeadsAndNumbers) {
  Report(ManyRooms());
  const std::string info = Info();
  const std::size_t pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos) << info;
  const int pages = std::stoi(info.substr(pagesAt + 6));
  ASSERT_GE(pages, 5);
  std::map<int, int> roomSeen;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = Tool({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                                   std::to_string(page), Path("report.pdf").string(), "-"});
    const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    EXPECT_TRUE(AnyLineHolds(text, {number})) << text;
    EXPECT_TRUE(AnyLineHolds(text, {"Tower"})) << text;
    // A room's row whole on one page: its name, quantity, rate and airflow on one line, where
    // the airflow is 20 cfm a person.
    bool roomsOnPage = false;
    for (const std::string& line : Lines(text)) {
      if (const auto room = RoomNumber(line)) {
        roomsOnPage = true;
        const int i = *room;
        ++roomSeen[i];
        std::ostringstream airflow;
        airflow << i * 20;
        const std::string grouped = i * 20 >= 1000
                                        ? std::to_string(i * 20 / 1000) + "," +
                                              airflow.str().substr(airflow.str().size() - 3)
                                        : airflow.str();
        const std::string people = i == 1 ? "1 person" : std::to_string(i) + " people";
        EXPECT_TRUE(LineHolds(line, {"R" + std::to_string(i), people, "20 cfm/person", grouped}))
            << line;
      }
    }
    // The rooms' column heads on every page the table spans.
    if (roomsOnPage) {
      EXPECT_TRUE(AnyLineHolds(text, {"Room", "Application", "Specific"})) << text;
    }
  }
  for (int i = 1; i <= 300; ++i) {
    EXPECT_EQ(roomSeen[i], 1) << "room R" << i;
  }
  EXPECT_TRUE(AnyLineHolds(Text(), {"Total, 300 rooms", "903,000"}));
}

TEST_F(ReportProgram, ABadRoomWritesNoReportAndLeavesTheEarlierOne) {
  WriteFile(Path("report.pdf"), "the earlier report");
  WriteFile(Path("schedule.csv"), kTwoSystems + "203,AHU-2,Education,Classroom,20,\n" +
                                      "204,AHU-2,Education,Classrom,20,900\n");
  const Result result =
      Run({"--report", Path("report.pdf").string(), Path("schedule.csv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // Each bad room named, the supply a report needs too.
  EXPECT_NE(result.err.find("schedule.csv:6: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("schedule.csv:7: "), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(Path("report.pdf")), "the earlier report");
  const Result fresh = Run({"--report", Path("new.pdf").string(), Path("schedule.csv").string()});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(Path("new.pdf")));
}

TEST_F(ReportProgram, PaperSizes) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "Page size:       612 x 792 pts (letter)"},
      {{"--paper", "letter"}, "Page size:       612 x 792 pts (letter)"},
      {{"--paper", "a4"}, "Page size:       595 x 842 pts (A4)"},
  };
  for (const auto& [options, size] : cases) {
    SCOPED_TRACE(::testing::PrintToString(options));  // Report's checks too
    Report(ManyRooms(), options);
    const std::string info = Info();
    EXPECT_NE(info.find(size), std::string::npos) << info;
  }
}

TEST_F(ReportProgram, UsageErrorsAndOutputs) {
  WriteFile(Path("schedule.csv"), kTwoSystems);
  const std::string schedule = Path("schedule.csv").string();
  const std::string pdf = Path("report.pdf").string();
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } usageErrors[] = {
      {{"--report", pdf, "--paper", "legal", schedule},
       "ventorix-schedule: --paper takes letter or a4, not 'legal'\n"},
      {{"--paper", "a4", schedule},
       "ventorix-schedule: --paper is the report's paper: give --report\n"},
      {{"--report", pdf, "--check", schedule},
       "ventorix-schedule: --check writes nothing: leave out --report\n"},
      {{"--report", "-", "-o", "-", schedule},
       "ventorix-schedule: --report - and -o - both write to standard output: name a file for "
       "one\n"},
      {{"--report", schedule, schedule},
       "ventorix-schedule: " + schedule +
           ": is the schedule being read: --report would replace it with the report\n"},
  };
  for (const auto& each : usageErrors) {
    SCOPED_TRACE(::testing::PrintToString(each.arguments));
    const Result result = Run(each.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with(each.message)) << result.err;
  }
  EXPECT_EQ(ReadFile(Path("schedule.csv")), kTwoSystems);
  EXPECT_FALSE(fs::exists(Path("report.pdf")));

  // Standard output, and the CSV beside the report where -o asks for it.
  const Result out = Run({"--report", "-", "-o", Path("rooms.csv").string(), schedule});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out.rfind("%PDF-", 0), 0u);
  EXPECT_NE(out.out.find("%%EOF"), std::string::npos);
  EXPECT_NE(ReadFile(Path("rooms.csv")).find("\nTotal,,,,,,,,2050,\n"), std::string::npos);

  const Result full = Run({"--report", "/dev/full", schedule});
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("/dev/full: could not be written"), std::string::npos) << full.err;
}

TEST_F(ReportProgram, NeedsNoDisplayWhateverPlatformTheSessionNames) {
  WriteFile(Path("schedule.csv"), kTwoSystems);
  const Result result =
      Run({"--report", Path("report.pdf").string(), Path("schedule.csv").string()},
          {{"QT_QPA_PLATFORM", "xcb"}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadFile(Path("report.pdf")).rfind("%PDF-", 0), 0u);
}

// Systems whose X and Z, rounded to three places, give another intake than the exact figures:
// the equations print the exact figures, so that a reviewer keying them in gets the intake.
TEST_F(ReportProgram, EveryEquationKeyedInGivesThePrintedIntake) {
  const std::string head =
      "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n";
  const struct {
    std::string name;
    std::string schedule;
    std::size_t systems;
  } cases[] = {
      {"two systems", kTwoSystems, 2},
      {"seven systems", ManyRooms(), 7},
      // Von 6,219 over Vst 37,240 and Voz 995 over Vsz 1,000: 6,219 / 0.17199785...
      // = 36,157.43..., not 6,219 / (1 + 0.167 - 0.995) = 36,156.98...
      {"a critical room near 1",
       head + "104,AHU-1,Offices,Office Space,49.75,1000\n"
              "105,AHU-1,Offices,Office Space,261.2,36240\n",
       1},
      {"supplies in decimals",
       head + "1,AHU-1,Offices,Office Space,15,1000.25\n2,AHU-1,Offices,Office Space,61,9500.5\n"
              "3,AHU-2,Education,Classroom,33,2000.75\n4,AHU-2,Offices,Reception Areas,7,140.5\n",
       2},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Report(each.schedule);
    EXPECT_EQ(KeyEachEquationIn(OneLine(Text())), each.systems);
  }
  // That case by hand: 6,219 / (1 + 6,219 / 37,240 - 995 / 1,000) = 36,157.43..., so 36,158
  // cfm rounded up; Y = 0.16699785... / 0.17199785... = 0.97093...
  Report(cases[2].schedule);
  EXPECT_NE(OneLine(Text()).find("= 6,219 / (1 + 6,219 / 37,240 - 995 / 1,000) = 36,158 cfm, "
                                 "rounded up. X = 0.167, Z = 0.995 (room 104), Y = 0.971"),
            std::string::npos)
      << OneLine(Text());
}

// 300 rooms in 3 systems over several pages: whatever page a room is on, the heading above it
// there names its system, the first time or "(continued)".
TEST_F(ReportProgram, EveryPageOfRoomsHeadedByTheirSystem) {
  std::string schedule =
      "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n";
  for (int i = 1; i <= 300; ++i) {
    schedule += "R" + std::to_string(i) + ",AHU-" + std::to_string(i % 3 + 1) +
                ",Offices,Office Space," + std::to_string(i) + "," + std::to_string(i * 100) + "\n";
  }
  Report(schedule);
  const std::string info = Info();
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  ASSERT_GE(pages, 5);
  int rooms = 0;
  int continued = 0;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = Tool({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                                   std::to_string(page), Path("report.pdf").string(), "-"});
    std::string system;  // the last heading above, on this page
    for (const std::string& line : Lines(text)) {
      const std::size_t heading = line.find("System AHU-");
      if (heading != std::string::npos) {
        system = line.substr(heading + 7, 5);
        continued += line.find("(continued)") != std::string::npos ? 1 : 0;
      }
      if (const auto room = RoomNumber(line)) {
        ++rooms;
        EXPECT_EQ(system, "AHU-" + std::to_string(*room % 3 + 1)) << line;
      }
    }
  }
  EXPECT_EQ(rooms, 300);
  EXPECT_GE(continued, 1);
}

// Figures of nine digits and long names on both papers: each figure whole on one line, each
// column head's words whole, the rate with its unit.
TEST_F(ReportProgram, NoFigureBrokenOnEitherPaper) {
  const std::string schedule =
      "Project,Terminal\n"
      "Room,Room Name,Floor,System,Application Class,Specific Application,Quantity,"
      "Supply Airflow (cfm)\n"
      "C100,Concourse between the north and the south departure halls,Level 2,AHU-1,"
      "Public Spaces,Corridors and Utilities,2000000000,123456789.5\n"
      "C101,Baggage reclaim hall,Level 1,AHU-1,Public Spaces,Corridors and Utilities,"
      "1999999980,987654321\n"
      "O102,Operations office,Level 3,AHU-2,Offices,Office Space,5000000,300000000\n";
  for (const std::string paper : {"letter", "a4"}) {
    SCOPED_TRACE(paper);
    Report(schedule, {"--paper", paper});
    const std::string text = Text();
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             // 2,000,000,000 sq.ft. x 0.05 = 100,000,000 cfm; 1,999,999,980 x 0.05 = 99,999,999
             {"C100", "2,000,000,000 sq.ft.", "0.05 cfm/sq.ft.", "100,000,000", "123,456,789.5"},
             {"C101", "1,999,999,980 sq.ft.", "0.05 cfm/sq.ft.", "99,999,999", "987,654,321"},
             // 5,000,000 people x 20 cfm = 100,000,000 cfm
             {"O102", "5,000,000 people", "20 cfm/person", "100,000,000", "300,000,000"},
             // The subtotal's supply to whole cfm: 1,111,111,110.5 half up.
             {"Subtotal AHU-1, 2 rooms", "199,999,999", "1,111,111,111"},
             {"Total, 3 rooms", "299,999,999", "1,411,111,111"},
             {"AHU-1", "2", "199,999,999", "1,111,111,111"},
         }) {
      EXPECT_TRUE(AnyLineHolds(text, words)) << ::testing::PrintToString(words) << "\n" << text;
    }
    for (const char* word : {"Application", "Specific", "Quantity", "Outdoor", "Supply", "Rooms",
                             "Critical", "Intake", "Floor"}) {
      EXPECT_TRUE(AnyLineHolds(text, {word})) << word << "\n" << text;
    }
  }
}

// With SOURCE_DATE_EPOCH, the same schedule gives the same file, byte for byte: its dates are
// the epoch's and its document ID comes from its content.
TEST_F(ReportProgram, TheSameFileEachRun) {
  Report("Project,Elm Street School\n" + kTwoSystems);
  const std::string first = ReadFile(Path("report.pdf"));
  Report("Project,Elm Street School\n" + kTwoSystems);
  EXPECT_EQ(ReadFile(Path("report.pdf")), first);
  const std::string info = Info();
  EXPECT_NE(info.find("CreationDate:    Thu Jan  1 00:00:00 2026 UTC"), std::string::npos) << info;
  const std::string meta = Tool({"pdfinfo", "-meta", Path("report.pdf").string()});
  EXPECT_NE(meta.find("xmp:CreateDate=\"2026-01-01T00:00:00Z\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("xmpMM:DocumentID=\"uuid:"), std::string::npos) << meta;
  // Another schedule is another document.
  Report("Project,Elm Street School\n" + kTwoSystems + "203,AHU-2,Education,Classroom,1,100\n");
  const std::string other = Tool({"pdfinfo", "-meta", Path("report.pdf").string()});
  const auto id = [](const std::string& text) {
    const std::size_t at = text.find("xmpMM:DocumentID=");
    return at == std::string::npos ? std::string() : text.substr(at, 60);
  };
  EXPECT_NE(id(other), id(meta));
}

// The title block names the file the report came from, by its rooms and its SHA-256 (as
// sha256sum gives it), read from a file or from standard input; one date; the revision on
// every page; room names, floors and areas a reviewer finds on the drawings.
TEST_F(ReportProgram, ATitleBlockThatNamesItsSchedule) {
  const std::string schedule =
      "Project,Elm Street School\n"
      "Date,2026-03-14\n"
      "Revision,2\n"
      "Room,Room Name,Floor,System,Application Class,Specific Application,People,"
      "Area (sq.ft.),Supply Airflow (cfm)\n"
      "101,Open Office,Level 1,AHU-1,Offices,Office Space,15,1000,1000\n"
      "102,Reception,Level 1,AHU-1,Offices,Reception Areas,20,300,900\n"
      "103,Corridor,Level 2,AHU-1,Public Spaces,Corridors and Utilities,,2400,400\n";
  Report(schedule);
  const std::string sum = Tool({"sha256sum", Path("schedule.csv").string()}).substr(0, 12);
  const std::string text = Text();
  const std::string flowing = OneLine(text);
  for (const std::string& sentence : std::vector<std::string>{
           "Date: 2026-03-14",
           "Revision: 2",
           "Schedule: schedule.csv (3 rooms, SHA-256 " + sum + ")",
           "schedule.csv, Revision 2, 2026-03-14",  // the foot
           "Engineer's seal",
           "(room 102, Reception)",
       }) {
    EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << flowing;
  }
  EXPECT_EQ(Count(flowing, "Date:"), 1u) << flowing;
  EXPECT_EQ(flowing.find("2026-01-01"), std::string::npos) << flowing;
  // 15 people in 1,000 sq.ft. are 15.0 to 1,000 sq.ft.; 20 in 300, 66.7.
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           // Twelve columns on letter: names and floors wrap between their words.
           {"101", "Open", "Level", "15 people", "1,000", "15.0", "20 cfm/person", "300", "1,000"},
           {"102", "Reception", "Level", "20 people", "300", "66.7", "15 cfm/person", "300"},
           {"103", "Corridor", "Level", "2,400 sq.ft.", "2,400", "0.05 cfm/sq.ft.", "120"},
           {"AHU-1", "3", "102, Reception"},
       }) {
    EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
  }
  // From standard input, the same bytes give the same digest.
  const Result piped =
      program_run::Spawn({VENTORIX_SCHEDULE, "--report", Path("piped.pdf").string(), "-"},
                         {.in = Path("schedule.csv"),
                          .out = Path("piped.out"),
                          .err = Path("piped.err"),
                          .workDir = {},
                          .environment = {{"SOURCE_DATE_EPOCH", kEpoch},
                                          {"XDG_CONFIG_HOME", Path("config").string()}}});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(
      OneLine(Text("piped.pdf")).find("Schedule: standard input (3 rooms, SHA-256 " + sum + ")"),
      std::string::npos)
      << OneLine(Text("piped.pdf"));
}

// The figures of a worked equation keyed in as printed: numbers (thousands grouped), + and -,
// / and ·, brackets, with / and · before + and -, on exact fractions. Nothing where the text is
// not such an expression.
class Keyed {
 public:
  explicit Keyed(std::string_view text) : text_(text) {}

  std::optional<mpq_class> Value() {
    auto value = Sum();
    Blanks();
    return at_ == text_.size() ? value : std::nullopt;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') {
      ++at_;
    }
  }
  bool Take(std::string_view symbol) {
    Blanks();
    if (text_.substr(at_, symbol.size()) != symbol) {
      return false;
    }
    at_ += symbol.size();
    return true;
  }
  std::optional<mpq_class> Sum() {
    auto value = Product();
    while (value) {
      if (Take("+")) {
        const auto next = Product();
        value = next ? std::optional<mpq_class>(*value + *next) : std::nullopt;
      } else if (Take("-")) {
        const auto next = Product();
        value = next ? std::optional<mpq_class>(*value - *next) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  std::optional<mpq_class> Product() {
    auto value = Factor();
    while (value) {
      if (Take("/")) {
        const auto next = Factor();
        value = next && *next != 0 ? std::optional<mpq_class>(*value / *next) : std::nullopt;
      } else if (Take("\u00B7")) {
        const auto next = Factor();
        value = next ? std::optional<mpq_class>(*value * *next) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }
  std::optional<mpq_class> Factor() {
    if (Take("(")) {
      auto value = Sum();
      return Take(")") ? value : std::nullopt;
    }
    Blanks();
    std::size_t end = at_;
    const std::string figure = FigureAt(std::string(text_), end);
    if (figure.empty()) {
      return std::nullopt;
    }
    at_ = end;
    return Exact(figure);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Rounded up to a whole cfm, or to a tenth of a L/s.
mpq_class RoundedUp(const mpq_class& value, const std::string& unit) {
  const mpz_class scale = unit == "L/s" ? 10 : 1;
  const mpq_class scaled = value * scale;
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  mpq_class rounded(whole, scale);
  rounded.canonicalize();
  return rounded;
}

// Every "Vot = Vou / Ev = EXPRESSION = FIGURE UNIT" of the report keyed in: the expression,
// rounded up, must give the figure. The intakes by system name, as printed.
std::map<std::string, mpq_class> KeyEachZoneEquationIn(const std::string& flowing,
                                                       const std::string& unit) {
  std::map<std::string, mpq_class> intakes;
  const std::string start = "Vot = Vou / Ev = ";
  for (std::size_t at = flowing.find(start); at != std::string::npos;
       at = flowing.find(start, at + 1)) {
    SCOPED_TRACE(flowing.substr(at, 160));
    const std::size_t from = at + start.size();
    const std::size_t equals = flowing.find(" = ", from);
    std::size_t end = equals == std::string::npos ? flowing.size() : equals + 3;
    const std::string printed = FigureAt(flowing, end);
    const auto keyed = equals == std::string::npos
                           ? std::nullopt
                           : Keyed(std::string_view(flowing).substr(from, equals - from)).Value();
    if (printed.empty() || !Skip(flowing, end, " " + unit) || !keyed) {
      ADD_FAILURE() << "not an equation keyed in as " << unit;
      continue;
    }
    EXPECT_EQ(RoundedUp(*keyed, unit), Exact(printed));
    // The system is named before its equation: "AHU-1: 2 rooms, ...".
    const std::size_t colon = flowing.rfind(": ", at);
    const std::size_t nameStart = flowing.rfind(' ', colon - 1);
    intakes[flowing.substr(nameStart + 1, colon - nameStart - 1)] = Exact(printed);
  }
  return intakes;
}

// An invented rate table of the combined shape, and a schedule of three systems: AHU-1 with an
// occupant diversity, AHU-2 with a room of Ez 0.8 and an Xs that does not end in decimals,
// AHU-3 a single zone.
const std::string kOwnRates =
    "Studio Rates (invented)\n"
    "Space Type,Rp (cfm/person),Ra (cfm/sq.ft.),Rr (cfm/room)\n"
    "Studio,7.25,0.11,\n"
    "Workshop,,0.37,\n"
    "Suite,,,20\n"
    "Lab,10,0.2,\n";
const std::string kZoneSchedule =
    "Project,Elm Street Studios\n"
    "Room,System,Space Type,People,Area (sq.ft.),Rooms,D,Ez,Supply Airflow (cfm)\n"
    "101,AHU-1,Studio,20,1000,,0.8,,1000\n"
    "102,AHU-1,Workshop,,2000,,,,3000\n"
    "201,AHU-2,Lab,12,600,,,0.8,900\n"
    "202,AHU-2,Studio,8,400,,,,1200\n"
    "301,AHU-3,Suite,,,3,,,500\n";

// A whole number of the CSV as the report groups it: "1368" is "1,368"; any other field as it
// stands.
std::string GroupedByHand(std::string field) {
  if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return field;
  }
  for (std::size_t at = field.size(); at > 3; at -= 3) {
    field.insert(at - 3, ",");
  }
  return field;
}

mpz_class Ceiling(const mpq_class& value) {
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return whole;
}

TEST_F(ReportProgram, AnEngineersOwnTableWithItsProcedureWorked) {
  WriteFile(Path("own.csv"), kOwnRates);
  Report(kZoneSchedule, {"--rates", Path("own.csv").string()});
  const std::string text = Text();
  const std::string flowing = OneLine(text);
  // The figures worked here on exact fractions, from the rates and the schedule above.
  const mpq_class rp(29, 4);  // Studio 7.25
  const mpq_class ra(11, 100);
  // AHU-1: Vou = 0.8 x 20 x 7.25 + 1000 x 0.11 + 2000 x 0.37 = 966; room 101 is critical at
  // Voz 255 over 1000.
  const mpq_class vou1 = mpq_class(4, 5) * 20 * rp + 1000 * ra + 2000 * mpq_class(37, 100);
  const mpq_class ev1 = 1 + vou1 / 4000 - mpq_class(255) / 1000;
  // AHU-2: room 201's Voz = (12 x 10 + 600 x 0.2) / 0.8 = 300 over 900 is critical.
  const mpq_class vou2 = 12 * 10 + 600 * mpq_class(1, 5) + 8 * rp + 400 * ra;
  const mpq_class ev2 = 1 + vou2 / 2100 - mpq_class(300) / 900;
  const std::map<std::string, mpq_class> expected = {
      {"AHU-1", mpq_class(Ceiling(vou1 / ev1))},
      {"AHU-2", mpq_class(Ceiling(vou2 / ev2))},
  };
  EXPECT_EQ(expected.at("AHU-1"), 980);
  EXPECT_EQ(KeyEachZoneEquationIn(flowing, "cfm"), expected) << flowing;
  for (const std::string& sentence : std::vector<std::string>{
           "Studio Rates (invented) (file own.csv, 4 applications)",
           "Vbz = Rp·Pz + Ra·Az + Rr·Nr",
           "Voz = Vbz / Ez",
           "Vou = D·Σ(Rp·Pz) + Σ(Ra·Az) + Σ(Rr·Nr)",
           "Xs = Vou / Vps",
           "Zpz = Voz / Vpz",
           "Ev = 1 + Xs - Zpz(max)",
           "Vot = Vou / Ev",
           "occupant diversity of the schedule's D column",
           "Ez of the schedule's Ez column",
           "AHU-1: 2 rooms, Vou = D·Σ(Rp·Pz) + Σ(Ra·Az + Rr·Nr) = 0.8 · 145 + 850 = 966 cfm; "
           "Xs = Vou / Vps = 966 / 4,000 = 0.2415; Zpz = Voz / Vpz = 255 / 1,000 = 0.255 (room "
           "101); Ev = 1 + Xs - Zpz = 1 + 0.2415 - 0.255 = 0.9865; Vot = Vou / Ev = 966 / 0.9865 "
           "= 980 cfm, rounded up.",
           "Vot = Vou / Ev = 342 / (1 + 342 / 2,100 - 300 / 900) = 413 cfm, rounded up.",
           "AHU-3: one room, a single zone: Vot = its Voz = 60 cfm.",
       }) {
    EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << flowing;
  }
  EXPECT_EQ(flowing.find("62-1989"), std::string::npos) << flowing;
  EXPECT_EQ(flowing.find("Equation 6-1"), std::string::npos) << flowing;
  // The rooms with their quantities, rates and airflows; the systems table as --systems gives
  // it, the critical room by its Room rather than its line.
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           {"Pz", "Rp", "Az", "Ra", "Nr", "Rr", "Ez", "Vbz", "Voz", "Vpz", "Zpz"},
           {"101", "Studio", "20", "7.25", "1,000", "0.11", "1", "255", "255", "1,000", "0.255"},
           {"201", "Lab", "12", "10", "600", "0.2", "0.8", "240", "300", "900", "0.333"},
           {"301", "Suite", "3", "20", "1", "60", "60", "500", "0.120"},
           {"Subtotal AHU-2, 2 rooms", "402", "2,100"},
           {"Total, 5 rooms", "1,457", "6,600"},
       }) {
    EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
  }
  WriteFile(Path("schedule.csv"), kZoneSchedule);
  const Result systems =
      Run({"--rates", Path("own.csv").string(), "--systems", Path("schedule.csv").string()});
  ASSERT_EQ(systems.status, 0) << systems.err;
  const auto csv = Lines(systems.out);
  ASSERT_EQ(csv.size(), 6u) << systems.out;  // the title, the header, three systems, the total
  for (std::size_t i = 2; i < csv.size(); ++i) {
    std::vector<std::string> figures;
    std::istringstream fields(csv[i]);
    std::size_t column = 0;
    for (std::string field; std::getline(fields, field, ','); ++column) {
      if (!field.empty() && column != 7) {  // the critical room's line is the CSV's alone
        figures.push_back(GroupedByHand(field));
      }
    }
    EXPECT_TRUE(AnyLineHolds(text, figures)) << ::testing::PrintToString(figures) << "\n" << text;
  }
}

// The same table in L/s and by the simplified Ev, above and below D 0.60: each equation keyed
// in gives its intake, and that intake is the one worked here on exact fractions.
TEST_F(ReportProgram, AnEngineersOwnTableInLitresAndBySimplifiedEv) {
  WriteFile(Path("own.csv"), kOwnRates);
  const mpq_class litres = mpq_class(4719474432) / 10000000000;  // per cfm, exactly
  const mpq_class vou1 = 966;                                    // as worked in the test above
  const mpq_class vou2 = 342;
  const auto tenthUp = [](const mpq_class& value) { return RoundedUp(value, "L/s"); };
  // In L/s the critical rooms' Voz are rounded up to tenths before Zpz is taken.
  const mpq_class ev1 = 1 + vou1 / 4000 - tenthUp(255 * litres) / (1000 * litres);
  const mpq_class ev2 = 1 + vou2 / 2100 - tenthUp(300 * litres) / (900 * litres);
  // AHU-1 of D 0.5 and no supplies: Ev = 0.88 x 0.5 + 0.22 by the simplified rule.
  const std::string belowSixTenths =
      "Room,System,Space Type,People,Area (sq.ft.),Rooms,D\n"
      "101,AHU-1,Studio,20,1000,,0.5\n102,AHU-1,Workshop,,2000,,\n301,AHU-3,Suite,,,3,\n";
  const mpq_class vouHalf = mpq_class(1, 2) * 20 * mpq_class(29, 4) + 110 + 740;
  const mpq_class evHalf = mpq_class(22, 25) / 2 + mpq_class(11, 50);
  const struct {
    std::string schedule;
    std::vector<std::string> options;
    std::string unit;
    std::map<std::string, mpq_class> intakes;
    std::vector<std::string> sentences;
  } cases[] = {
      {kZoneSchedule,
       {"--units", "si"},
       "L/s",
       {{"AHU-1", tenthUp(vou1 * litres / ev1)}, {"AHU-2", tenthUp(vou2 * litres / ev2)}},
       {"The airflows worked out are in L/s", "converted to L/s exactly (1 cfm = 0.4719474432 L/s)",
        "AHU-3: one room, a single zone: Vot = its Voz = 28.4 L/s."}},
      // D 0.8 and 1 are not below 0.60: Ev = 0.75 for both.
      {kZoneSchedule,
       {"--ev", "simplified"},
       "cfm",
       {{"AHU-1", 1288}, {"AHU-2", 456}},
       {"Ev = 0.88·D + 0.22 where D is below 0.60, else Ev = 0.75",
        "Ev = 0.75 (D = 0.8, not below 0.60); Vot = Vou / Ev = 966 / 0.75 = 1,288 cfm."}},
      {belowSixTenths,
       {"--ev", "simplified"},
       "cfm",
       {{"AHU-1", mpq_class(Ceiling(vouHalf / evHalf))}},
       {"Ev = 0.88 · D + 0.22 = 0.88 · 0.5 + 0.22 = 0.66 (D below 0.60)",
        "AHU-3: one room, a single zone: Vot = its Voz = 60 cfm."}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::PrintToString(each.options));
    std::vector<std::string> options = {"--rates", Path("own.csv").string()};
    options.insert(options.end(), each.options.begin(), each.options.end());
    Report(each.schedule, options);
    const std::string flowing = OneLine(Text());
    EXPECT_EQ(KeyEachZoneEquationIn(flowing, each.unit), each.intakes) << flowing;
    for (const std::string& sentence : each.sentences) {
      EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << flowing;
    }
  }
}

// A table of the built-in's shape with a rate changed: the basis names it in place of the
// standard's table, and the rooms and systems are worked by Equation 6-1 as before.
TEST_F(ReportProgram, AnEditedTableOfTheBuiltInsShapeIsNamed) {
  WriteFile(Path("local.csv"),
            "Office Rates 2026\n"
            "Application Class,Specific Application,Basis,Rate\n"
            "Offices,Office Space,per person,25\n"
            "Education,Classroom,per person,15\n"
            "Public Spaces,Corridors and Utilities,per sq.ft.,.05\n");
  Report(kTwoSystems, {"--rates", Path("local.csv").string()});
  const std::string text = Text();
  const std::string flowing = OneLine(text);
  EXPECT_NE(flowing.find("Outdoor air per the engineer's rate table Office Rates 2026 (file "
                         "local.csv, 3 applications)"),
            std::string::npos)
      << flowing;
  EXPECT_EQ(flowing.find("Table 2"), std::string::npos) << flowing;
  EXPECT_NE(flowing.find("Y = X / (1 + X - Z)"), std::string::npos) << flowing;
  // 15 and 60 people at 25 cfm: Von = 375 + 1,500 = 1,875.
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           {"101", "Offices", "Office Space", "15 people", "25 cfm/person", "375"},
           {"AHU-1", "2", "1,875", "10,000"},
       }) {
    EXPECT_TRUE(AnyLineHolds(text, row)) << ::testing::PrintToString(row) << "\n" << text;
  }
  EXPECT_EQ(KeyEachEquationIn(flowing), 2u);
}

// What keeps a report by the engineer's table from being written: a faulty table (status 2),
// a system whose rooms give two occupant diversities (status 1). No PDF either way.
TEST_F(ReportProgram, AnOwnTableThatGivesNoReport) {
  WriteFile(Path("own.csv"), kOwnRates);
  WriteFile(Path("mixed.csv"), "Space Type,Rp (cfm/person),Ra (L/s/m2)\nStudio,1,2\n");
  WriteFile(Path("schedule.csv"), kZoneSchedule);
  std::string twoDiversities = kZoneSchedule;
  twoDiversities.replace(twoDiversities.find("102,AHU-1,Workshop,,2000,,,"),
                         std::string("102,AHU-1,Workshop,,2000,,,").size(),
                         "102,AHU-1,Workshop,,2000,,0.6,");
  WriteFile(Path("diverse.csv"), twoDiversities);
  const struct {
    std::string rates;
    std::string schedule;
    int status;
    std::vector<std::string> messages;
  } cases[] = {
      {"mixed.csv", "schedule.csv", 2, {"cfm and L/s columns in one table"}},
      {"own.csv",
       "diverse.csv",
       1,
       {"system 'AHU-1': its rooms give more than one occupant diversity D: 0.600 (line 4) and "
        "0.800 (line 3)",
        "diverse.csv: no figures for AHU-1; no report written"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rates + " " + each.schedule);
    const Result result = Run({"--rates", Path(each.rates).string(), "--report",
                               Path("report.pdf").string(), Path(each.schedule).string()});
    EXPECT_EQ(result.status, each.status);
    EXPECT_EQ(result.out, "");
    for (const std::string& message : each.messages) {
      EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    EXPECT_FALSE(fs::exists(Path("report.pdf")));
  }
}

}  // namespace
