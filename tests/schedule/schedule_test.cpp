#include "schedule/schedule_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/exact_sum.h"
#include "schedule/name_match.h"
#include "ventilation/airflow.h"
#include "ventilation/rate_table.h"

namespace schedule {
namespace {

struct Outcome {
  RunStatus status;
  std::string output;
  std::vector<std::string> messages;
};

Outcome RunOn(const std::string& input, const std::string& name = "rooms.csv") {
  Outcome outcome{};
  std::FILE* stream = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  if (input.empty()) {
    stream = std::fopen("/dev/null", "rb");
  }
  outcome.status = RunSchedule(
      stream, name,
      [&outcome](std::string_view bytes) {
        outcome.output.append(bytes);
        return true;
      },
      [&outcome](std::string_view message) { outcome.messages.emplace_back(message); });
  std::fclose(stream);
  return outcome;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Schedule, GoldenRoomsComeOutAsWritten) {
  // A byte-order mark, semicolons, CRLF, an empty class, quoted names with commas, a line break
  // and doubled quotes inside fields, blanks kept, a blank row, extra columns.
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const Outcome outcome = RunOn(ReadFile(golden / "rooms.csv"));
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  EXPECT_EQ(outcome.messages, std::vector<std::string>{});
  EXPECT_EQ(outcome.output, ReadFile(golden / "rooms.expected.csv"));
}

TEST(Schedule, AnEarlierRunIsComputedAgainInPlace) {
  const Outcome first = RunOn(
      "Airflow (cfm),Application Class,Specific Application,Quantity,Rate\n"
      "999,Offices,Office Space,3,1\n");
  EXPECT_EQ(first.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,3,per person,20,60\n"
            "Total,,,,,60\n");
  const Outcome again = RunOn(first.output.substr(0, first.output.rfind("Total")));
  EXPECT_EQ(again.output, first.output);
}

struct BadRow {
  const char* name;
  std::string row;
  std::string message;
};

TEST(Schedule, EveryBadRowIsNamedAndNoTotalIsWritten) {
  const std::string kHeader = "Application Class,Specific Application,Quantity,Room\n";
  const BadRow rows[] = {
      {"misspelt class", "Ofices,Office Space,1",
       "unknown application class 'Ofices' (did you mean 'Offices'?)"},
      {"misspelt application", ",Ofice Space,1",
       "unknown specific application 'Ofice Space' (did you mean 'Office Space'?)"},
      {"nothing like it", "Offices,Swimming Pool,1",
       "unknown specific application 'Swimming Pool'"},
      {"name in several classes", ",Lobbies,3",
       "'Lobbies' stands under more than one application class "
       "('Hotels,Motels,Resorts,Dormitories' and 'Theaters'): name the class"},
      {"pair not in the table", "Offices,Kitchens,2",
       "'Kitchens' is not a specific application of 'Offices' (it stands under 'Food and "
       "Beverage Service')"},
      {"no application", "Offices,,2", "no specific application"},
      {"thousands separator", "Offices,Office Space,\"1,200\"",
       "quantity '1,200' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"decimal comma", "Offices,Office Space,\"12,5\"",
       "quantity '12,5' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"unit", "Offices,Office Space,1200 m2",
       "quantity '1200 m2' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"blank inside", "Offices,Office Space,1 2",
       "quantity '1 2' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"plus sign", "Offices,Office Space,+5",
       "quantity '+5' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"empty quantity", "Offices,Office Space,", "no quantity"},
      {"negative", "Offices,Office Space,-5", "quantity '-5' is negative"},
      {"beyond range", "Offices,Office Space,1e400",
       "quantity '1e400' is beyond the range of numbers"},
      {"airflow beyond range", "Offices,Office Space,1e308",
       "the airflow of quantity '1e308' at 20 cfm per person is beyond the range of numbers"},
      {"too many fields", "Offices,Office Space,1,101,extra", "the row has 5 fields, the header 4"},
      {"not UTF-8", "Offices,Office Space,1,\xff", "the row is not UTF-8 text"},
  };
  std::string input = kHeader + "Offices,Office Space,1,100\n";
  std::vector<std::string> expected;
  int line = 3;
  for (const BadRow& row : rows) {
    input += row.row + "\n";
    expected.push_back("rooms.csv:" + std::to_string(line++) + ": " + row.message);
  }
  input += "Offices,Office Space,2,200\n";
  const Outcome outcome = RunOn(input);
  EXPECT_EQ(outcome.status, RunStatus::BadRows);
  EXPECT_EQ(outcome.messages, expected);
  EXPECT_EQ(outcome.output,
            "Application Class,Specific Application,Quantity,Room,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,1,100,per person,20,20\n"
            "Offices,Office Space,2,200,per person,20,40\n");
}

TEST(Schedule, LinesCountBreaksInsideQuotedFields) {
  const Outcome outcome = RunOn(
      "Application Class,Specific Application,Quantity,Notes\r\n"
      "Offices,Office Space,1,\"a\r\nb\r\nc\"\r\n"
      "\r\n"
      "Offices,Nowhere,1,x\r\n");
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{"rooms.csv:6: unknown specific application 'Nowhere'"}));
}

TEST(Schedule, AnInputThatCannotBeUsedWritesNothing) {
  struct Case {
    const char* name;
    std::string input;
    std::string message;
    RunStatus status;
  };
  const Case cases[] = {
      {"empty file", "", "rooms.csv:1: the file is empty: a schedule needs a header row",
       RunStatus::Unusable},
      {"no quantity column", "Application Class,Specific Application\nOffices,Office Space\n",
       "rooms.csv:1: the header has no column 'Quantity' (it needs 'Application Class', "
       "'Specific Application' and 'Quantity')",
       RunStatus::Unusable},
      {"column twice", "Quantity,Application Class,Specific Application, quantity \n",
       "rooms.csv:1: the header names the column 'Quantity' twice", RunStatus::Unusable},
      {"header not UTF-8", "Application Class,Specific Application,Quantity,\xfe\n",
       "rooms.csv:1: the header is not UTF-8 text", RunStatus::Unusable},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const Outcome outcome = RunOn(each.input);
    EXPECT_EQ(outcome.status, each.status);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{each.message});
    EXPECT_EQ(outcome.output, "");
  }
}

TEST(Schedule, AFileThatIsNotCsvStopsWithoutATotal) {
  const std::string header = "Application Class,Specific Application,Quantity\n";
  const Outcome stray = RunOn(header + "Offices,Office Space,1\nOffices,Off\"ice,1\n");
  EXPECT_EQ(stray.status, RunStatus::BadRows);
  ASSERT_EQ(stray.messages.size(), 1U);
  EXPECT_TRUE(stray.messages[0].starts_with("rooms.csv:3: not CSV: a quote stands inside"));
  EXPECT_EQ(stray.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,1,per person,20,20\n");

  const Outcome open = RunOn(header + "Offices,\"Office Space,1\n");
  EXPECT_EQ(open.messages, (std::vector<std::string>{
                               "rooms.csv:2: not CSV: a quoted field is not closed before the "
                               "end of the file"}));
}

TEST(Schedule, NamesMatchAsPeopleTypeThem) {
  const RateLookup lookup;
  const struct {
    const char* applicationClass;
    const char* specific;
    const char* foundClass;
    const char* foundSpecific;
  } rows[] = {
      {"dry cleaners, laundries", "COMMERCIAL   laundry", "Dry Cleaners,Laundries",
       "Commercial Laundry"},
      {"Hospital, Nursing, and Convalescent Homes", " Patient Rooms ", nullptr, "Patient Rooms"},
      {" \t", "Office Space", "Offices", "Office Space"},
      {"Theaters", "lobbies", "Theaters", "Lobbies"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.specific);
    const auto found = lookup.Find(row.applicationClass, row.specific);
    ASSERT_TRUE(std::holds_alternative<TableEntry>(found)) << std::get<NameError>(found).message;
    const auto& entry = std::get<TableEntry>(found);
    if (row.foundClass != nullptr) {
      EXPECT_EQ(entry.applicationClass, row.foundClass);
    }
    EXPECT_EQ(entry.specificApplication, row.foundSpecific);
  }
}

// The schedule's figure for every entry of the table and a range of quantities is the one the
// window shows, computed by the window's own computation.
TEST(Schedule, EveryAirflowIsTheWindowsFigure) {
  const char* const quantities[] = {"0",    "1",    "3",    "8.2", ".5",    "5.",
                                    "12",   "350",  "1e3",  "1E3", "2.675", "123456789012",
                                    "7e14", "3e15", "1e300"};
  std::string input = "Application Class,Specific Application,Quantity\n";
  std::vector<std::string> expected;
  ExactSum total;
  for (const std::string_view applicationClass : ventilation::GetApplicationClasses()) {
    for (const std::string_view specific : ventilation::GetSpecificApplications(applicationClass)) {
      const auto rate = *ventilation::GetVentilationRate(applicationClass, specific);
      for (const char* quantity : quantities) {
        input += "\"" + std::string(applicationClass) + "\",\"" + std::string(specific) + "\"," +
                 quantity + "\n";
        const std::string shown = *ventilation::ComputeAirflowText(quantity, rate.RateText);
        ASSERT_EQ(shown.front(), ' ');
        expected.push_back(shown.substr(1));
        total.Add(std::floor(std::stod(quantity) * std::stod(std::string(rate.RateText))));
      }
    }
  }
  const Outcome outcome = RunOn(input);
  ASSERT_EQ(outcome.status, RunStatus::Complete) << outcome.messages.front();
  std::istringstream lines(outcome.output);
  std::string line;
  std::getline(lines, line);
  for (const std::string& figure : expected) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(line.rfind(',') + 1), figure) << line;
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "Total,,,,," + total.Decimal());
  EXPECT_EQ(expected.size(), 83U * std::size(quantities));
}

TEST(ExactSum, AddsWholeDoublesWithoutRounding) {
  ExactSum sum;
  EXPECT_EQ(sum.Decimal(), "0");
  sum.Add(9007199254740992.0);  // 2^53: adding 1 to it in a double would be lost
  sum.Add(1);
  EXPECT_EQ(sum.Decimal(), "9007199254740993");
  ExactSum large;
  large.Add(std::ldexp(1.0, 100));
  large.Add(std::ldexp(1.0, 100));
  EXPECT_EQ(large.Decimal(), "2535301200456458802993406410752");  // 2^101
  large.Add(1e300);
  EXPECT_EQ(large.Decimal().size(), 301U);
}

}  // namespace
}  // namespace schedule
