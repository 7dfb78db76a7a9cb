/*
 * Hands rate tables, written out as CSV text, to ReadRateTable through an in-memory stream and
 * checks which of two results comes back: a RateTable for a usable table, or RateTableFaults for a
 * refused one. A good table is flattened by Rows into one string per application and compared
 * along with its shape, units and title. A refused one must give its whole list of messages, word
 * for word and in order. The last test goes through ReadRateTableFile instead, which is given a
 * path and opens it.
 */
#include "schedule/rate_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace schedule {
namespace {

// The rates below are invented for these tests: no published table's.
std::variant<RateTable, RateTableFaults> ReadText(const std::string& text) {
  // The stream reads text's own bytes, so text must outlive it. Mode "rb" means nothing is written
  // through the cast pointer.
  std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  auto table = ReadRateTable(stream, "rates.csv");
  std::fclose(stream);
  return table;
}

// Slots 0, 1 and 2 are per person, per area and per room. The rate's own spelling is shown, so
// ".11" stays ".11", and "-" marks an absent rate, which a rate of 0 must not be mistaken for.
std::string RateText(const RateRow& row, std::size_t kind) {
  return row.rates[kind] ? row.rates[kind]->text : "-";
}

// A good table in one line per row: "class|specific|person|area|room".
std::vector<std::string> Rows(const RateTable& table) {
  std::vector<std::string> rows;
  for (const RateRow& row : table.rows) {
    rows.push_back(row.applicationClass + "|" + row.specificApplication + "|" + RateText(row, 0) +
                   "|" + RateText(row, 1) + "|" + RateText(row, 2) + "@" +
                   std::to_string(row.line));
  }
  return rows;
}

struct GoodCase {
  const char* what;
  std::string text;
  RateShape shape;
  RateUnits units;
  std::string name;
  std::vector<std::string> rows;
};

TEST(RateFile, ReadsBothShapesAsSchedulesAreRead) {
  // The headings decide what a column holds, not its place: the SI case puts the class second, yet
  // its rows print "Arts|Studio". That case also has Studio under two classes, which is no repeat.
  // An empty rate cell leaves the rate absent, and a title padded with separators, "Office Rates
  // 2031;;", gives the bare name.
  const std::vector<GoodCase> cases = {
      {"built-in shape, as --table writes it",
       "Application Class,Specific Application,Basis,Rate\n"
       "Workplaces,Studio,per person,7.25\nWorkplaces,Test Bay,per sq.ft.,.11\n"
       "Lodging,Suite,per room,33\n",
       RateShape::BuiltIn,
       RateUnits::Ip,
       "",
       {"Workplaces|Studio|7.25|-|-@2", "Workplaces|Test Bay|-|.11|-@3", "Lodging|Suite|-|-|33@4"}},
      {"built-in shape, headings in any case, basis in any case",
       "application class;SPECIFIC APPLICATION;basis;rate\r\nWorkplaces;Studio;Per Person;7.25\r\n",
       RateShape::BuiltIn,
       RateUnits::Ip,
       "",
       {"Workplaces|Studio|7.25|-|-@2"}},
      {"combined shape under a title, with a BOM and sep=",
       "\xEF\xBB\xBFsep=;\nOffice Rates 2031;;\n\nSpace Type;Rp (cfm/person);Ra (cfm/sq ft);"
       "Per Room (cfm/room)\nStudio;7.25;0.11;\nWorkshop;;0.37;\nSuite;;;20\n",
       RateShape::Combined,
       RateUnits::Ip,
       "Office Rates 2031",
       {"|Studio|7.25|0.11|-@5", "|Workshop|-|0.37|-@6", "|Suite|-|-|20@7"}},
      {"combined shape in SI, with classes, CR line ends",
       "Occupancy Category,Application Class,People (L/s/person),Area (L/s/m\xC2\xB2)\r"
       "Studio,Arts,3.1,0.45\rStudio,Trades,2.9,\r",
       RateShape::Combined,
       RateUnits::Si,
       "",
       {"Arts|Studio|3.1|0.45|-@2", "Trades|Studio|2.9|-|-@3"}},
      {"every spelling of a per-area unit",
       "Specific Application,Ra (cfm/ft\xC2\xB2)\nA,1\n",
       RateShape::Combined,
       RateUnits::Ip,
       "",
       {"|A|-|1|-@2"}},
      {"SI area written with 'per'",
       "Specific Application,Ra (L/s per m2),Rr (L/s/room)\nA,1,2\n",
       RateShape::Combined,
       RateUnits::Si,
       "",
       {"|A|-|1|2@2"}},
  };
  for (const GoodCase& each : cases) {
    const auto read = ReadText(each.text);
    const auto* faults = std::get_if<RateTableFaults>(&read);
    // The message after << is evaluated only when the assertion fails, and then faults is not
    // null. A failure leaves the test here, before std::get could throw on the wrong alternative.
    ASSERT_EQ(faults, nullptr) << each.what << ": " << faults->messages.front();
    const RateTable& table = std::get<RateTable>(read);
    EXPECT_EQ(table.shape, each.shape) << each.what;
    EXPECT_EQ(table.units, each.units) << each.what;
    EXPECT_EQ(table.name, each.name) << each.what;
    EXPECT_EQ(table.fileName, "rates.csv") << each.what;
    EXPECT_EQ(Rows(table), each.rows) << each.what;
  }
}

struct BadCase {
  const char* what;
  std::string text;
  std::vector<std::string> messages;
};

TEST(RateFile, RefusesWhatCannotBeUsedNamingWhere) {
  const std::vector<BadCase> cases = {
      {"IP and SI columns in one table",
       "Specific Application,Rp (cfm/person),Ra (L/s/m2)\nStudio,1,2\n",
       {"rates.csv:1: cfm and L/s columns in one table: 'Rp (cfm/person)' and 'Ra (L/s/m2)'"}},
      {"two columns of one basis",
       "Specific Application,Rp (cfm/person),People (cfm/person)\nStudio,1,2\n",
       {"rates.csv:1: two rate columns of one basis: 'Rp (cfm/person)' and 'People "
        "(cfm/person)'"}},
      {"no rate column",
       "Specific Application,Notes\nStudio,x\n",
       {"rates.csv:1: no rate column: name each by its unit in parentheses, such as 'Rp "
        "(cfm/person)', 'Ra (cfm/sq.ft.)' or 'Per Room (L/s/room)', or give 'Application "
        "Class', 'Basis' and 'Rate' as --table writes them"}},
      {"a rate that is not a number, and a negative one",
       "Specific Application,Rp (cfm/person),Ra (cfm/SF)\nStudio,7.25,abc\nWorkshop,-1,\n",
       {"rates.csv:2: rate 'abc' is not a number (digits with at most one point and an optional "
        "exponent, such as 12, 8.2 or 1e3) ('Ra (cfm/SF)')",
        "rates.csv:3: rate '-1' is negative ('Rp (cfm/person)')"}},
      {"an application twice, case and blanks aside",
       "Specific Application,Rp (cfm/person)\nStudio,1\nTest Bay,2\n  studio ,3\n",
       {"rates.csv:4: 'studio' stands twice (lines 2 and 4)"}},
      {"an application twice within its class",
       "Application Class,Specific Application,Basis,Rate\nA,Studio,per person,1\n"
       "B,Studio,per person,2\na,STUDIO,per room,3\n",
       {"rates.csv:4: 'STUDIO' stands twice (lines 2 and 4)"}},
      {"a row with no rate",
       "Specific Application,Rp (cfm/person),Ra (cfm/sq.ft.)\nStudio,,\n",
       {"rates.csv:2: 'Studio' has no rate"}},
      {"built-in shape: no rate, and an unknown basis",
       "Application Class,Specific Application,Basis,Rate\nA,Studio,per person,\n"
       "A,Workshop,per hour,2\n",
       {"rates.csv:2: no rate",
        "rates.csv:3: basis 'per hour' is none of 'per person', 'per sq.ft.' and 'per room'"}},
      {"no header within the first rows",
       "Room,Rate\n1,2\n",
       {"rates.csv: no header: a row naming 'Specific Application' (or 'Occupancy Category' or "
        "'Space Type') must stand within the first 20 rows"}},
      {"no application below the header",
       "Specific Application,Rp (cfm/person)\n\n",
       {"rates.csv: no application below the header"}},
      {"a row without its name",
       "Specific Application,Rp (cfm/person)\n,3\n",
       {"rates.csv:2: no specific application"}},
      {"not CSV",
       "Specific Application,Rp (cfm/person)\nStu\"dio,3\n",
       {"rates.csv:2: not CSV: a quote stands inside a field that does not start with one, or "
        "something other than a separator follows a closing quote"}},
  };
  for (const BadCase& each : cases) {
    const auto read = ReadText(each.text);
    const auto* faults = std::get_if<RateTableFaults>(&read);
    ASSERT_NE(faults, nullptr) << each.what;
    EXPECT_EQ(faults->messages, each.messages) << each.what;
  }
}

TEST(RateFile, NamesAFileThatCannotBeOpened) {
  const auto read = ReadRateTableFile("/nonexistent/rates.csv");
  const auto* faults = std::get_if<RateTableFaults>(&read);
  ASSERT_NE(faults, nullptr);
  // The path stands in the message in full as it was given, followed by the system's own text for
  // the error, and no line number since nothing was read.
  EXPECT_EQ(faults->messages,
            std::vector<std::string>{
                "/nonexistent/rates.csv: cannot be opened: No such file or directory"});
}

}  // namespace
}  // namespace schedule
