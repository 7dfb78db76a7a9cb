// The figures and sentences of the printed report, from schedules read as the program reads
// them; every expected text is written out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "report/printed_figures.h"
#include "report/worked_equation.h"
#include "schedule/schedule_document.h"

namespace {

TEST(PrintedFigures, ThousandsGroupedInPlainNumbersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"1234567", "1,234,567"},
      {"10500.5", "10,500.5"},
      {".05", ".05"},
      {"1e3", "1e3"},
      {"AHU-1000", "AHU-1000"},
      {"", ""},
      {"12.", "12."},
  };
  for (const auto& [number, grouped] : cases) {
    EXPECT_EQ(report::Grouped(number), grouped) << number;
  }
}

TEST(PrintedFigures, ExactDecimalsInPlainDigits) {
  const std::pair<schedule::ExactDecimal, const char*> decimals[] = {
      {{"5005", -1}, "500.5"}, {{"15", 2}, "1,500"},  {{"", 0}, "0"},
      {{"5", -3}, "0.005"},    {{"12000", -3}, "12"}, {{"1234567", -2}, "12,345.67"},
  };
  for (const auto& [value, text] : decimals) {
    EXPECT_EQ(report::DecimalText(value), text) << value.digits << "e" << value.exponent;
  }
  EXPECT_EQ(report::DecimalText(mpq_class(21001, 2)), "10,500.5");
  EXPECT_EQ(report::DecimalText(mpq_class(12400)), "12,400");
  EXPECT_EQ(report::DecimalText(mpq_class(0)), "0");
  EXPECT_EQ(report::DecimalText(mpq_class(1, 3)), "0.333");  // does not end: three decimals
}

TEST(PrintedFigures, TitleRowsAsLines) {
  using Fields = std::vector<std::string>;
  const std::pair<Fields, std::optional<std::string>> cases[] = {
      {{"Project", "Elm Street School"}, "Project: Elm Street School"},
      {{" Project ", "", " Elm Street School "}, "Project: Elm Street School"},
      {{"Elm Street School", "", ""}, "Elm Street School"},
      {{"Engineer", "J. Doe", "PE 12345"}, "Engineer: J. Doe, PE 12345"},
      {{"sep=", ""}, std::nullopt},
      {{"sep=,"}, std::nullopt},
      {{"", " ", "\xC2\xA0"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [fields, line] : cases) {
    EXPECT_EQ(report::TitleLine(fields), line) << ::testing::PrintToString(fields);
  }
}

schedule::ScheduleDocument Read(std::string csv) {
  std::FILE* input = fmemopen(csv.data(), csv.size(), "rb");
  auto read = schedule::ReadScheduleDocument(input, schedule::RowRules{.supplyRequired = true});
  std::fclose(input);
  EXPECT_TRUE(std::holds_alternative<schedule::ScheduleDocument>(read));
  auto document = std::get<schedule::ScheduleDocument>(std::move(read));
  EXPECT_TRUE(document.Complete());
  return document;
}

TEST(WorkedEquation, EachSystemWithItsOwnFigures) {
  const std::string head = "Room,System,Application Class,Specific Application,Quantity";
  const std::string withSupply = head + ",Supply Airflow (cfm)\n";
  const std::pair<std::string, std::string> cases[] = {
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n",
       "AHU-1: X = 1,500 / 10,000 = 0.150; Z = 300 / 1,000 = 0.300 (room 101); Y = 0.150 / (1 + "
       "0.150 - 0.300) = 0.176; Vot = 1,500 / (1 + 0.150 - 0.300) = 1,765 cfm, rounded up."},
      // A supply in decimals is given as it is; the intake is exact where the room is alone.
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n"
           "103,AHU-1,Offices,Reception Areas,4, 500.5\n",
       "AHU-1: X = 1,560 / 10,500.5 = 0.149; Z = 300 / 1,000 = 0.300 (room 101); Y = 0.149 / (1 + "
       "0.149 - 0.300) = 0.175; Vot = 1,560 / (1 + 0.149 - 0.300) = 1,839 cfm, rounded up."},
      {withSupply + "7,AHU-1,Offices,Office Space,10,1000\n",
       "AHU-1: X = 200 / 1,000 = 0.200; Z = 200 / 1,000 = 0.200 (room 7); Y = 0.200 / (1 + 0.200 - "
       "0.200) = 0.200; Vot = 200 / (1 + 0.200 - 0.200) = 200 cfm."},
      // The critical room by its line where it has no name.
      {withSupply + ",AHU-1,Offices,Office Space,10,1000\n",
       "AHU-1: X = 200 / 1,000 = 0.200; Z = 200 / 1,000 = 0.200 (line 2); Y = 0.200 / (1 + 0.200 - "
       "0.200) = 0.200; Vot = 200 / (1 + 0.200 - 0.200) = 200 cfm."},
      {withSupply + "7,AHU-1,Offices,Office Space,0,0\n",
       "AHU-1: 1 room, Von = 0 cfm, Vst = 0 cfm: with no supply air there is no fraction X; the "
       "intake Vot is 0 cfm."},
      {head + "\n101,AHU-1,Offices,Office Space,15\n102,AHU-1,Offices,Office Space,60\n",
       "AHU-1: 2 rooms, Von = 1,500 cfm. The schedule gives no supply airflows, so X, Z, Y and the "
       "intake Vot are not worked out."},
  };
  for (const auto& [csv, equation] : cases) {
    SCOPED_TRACE(csv);  // Read's checks too
    const schedule::ScheduleDocument document = Read(csv);
    ASSERT_EQ(document.systems.Systems().size(), 1u);
    EXPECT_EQ(report::WorkedEquation(document.systems.Systems().front(), "AHU-1",
                                     document.systems.WithSupply()),
              equation);
  }
}

}  // namespace
