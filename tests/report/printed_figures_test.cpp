// The sentences of the printed report, from schedules read as the program reads them; every
// expected text is written out. Its figures are the window's: tests/schedule/display_text_test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "report/worked_equation.h"
#include "schedule/air_systems.h"
#include "schedule/schedule_document.h"

namespace {

// The text is taken by value because fmemopen wants a pointer to writable memory, and csv.data()
// gives that only for a string that isn't const. The stream reads straight from this copy, so it
// is closed before the function returns and the copy goes.
schedule::ScheduleDocument Read(std::string csv) {
  std::FILE* input = fmemopen(csv.data(), csv.size(), "rb");
  // The rule asks for a supply in each room, yet a schedule with no supply column at all must
  // still read as complete: the last case below depends on it.
  auto read = schedule::ReadScheduleDocument(input, schedule::RowRules{.supplyRequired = true});
  std::fclose(input);
  // EXPECT records a failure but doesn't stop the function. If the reading gave no document,
  // std::get on the next line throws std::bad_variant_access, which ends the test.
  EXPECT_TRUE(std::holds_alternative<schedule::ScheduleDocument>(read));
  auto document = std::get<schedule::ScheduleDocument>(std::move(read));
  // A mistyped row in a case shows up here, ahead of any difference in the sentence.
  EXPECT_TRUE(document.Complete());
  return document;
}

// In the first case the people count at 20 cfm each: 15 give 300 and 60 give 1,200, so Von is
// 1,500. Room 101 has the larger fraction, 300 / 1,000 = 0.300 against 1,200 / 9,000 = 0.133, and
// so is the room named beside Z.
TEST(WorkedEquation, EachSystemWithItsOwnFigures) {
  // No line end here, so that a case can add the supply column or, as the last one does, end the
  // header itself.
  const std::string head = "Room,System,Application Class,Specific Application,Quantity";
  const std::string withSupply = head + ",Supply Airflow (cfm)\n";
  const struct {
    std::string csv;
    // Empty where the sentence is to name the room by its number or line alone.
    std::string criticalName;  // from a room-name column
    std::string equation;
  } cases[] = {
      // 1,500 / (1 + 0.15 - 0.3) = 1,764.7...; X = 0.15, Z = 0.3, Y = 0.15 / 0.85 = 0.1764...
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n",
       "",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 1,500 / (1 + 1,500 / 10,000 - 300 / "
       "1,000) = 1,765 cfm, rounded up.\nX = 0.150, Z = 0.300 (room 101), Y = 0.176 (to three "
       "places)."},
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n",
       "Open Office",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 1,500 / (1 + 1,500 / 10,000 - 300 / "
       "1,000) = 1,765 cfm, rounded up.\nX = 0.150, Z = 0.300 (room 101, Open Office), Y = "
       "0.176 (to three places)."},
      // A supply in decimals is given exactly: 1,560 / (1 + 1,560 / 10,500.5 - 0.3) = 1,838.6...
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n"
           "103,AHU-1,Offices,Reception Areas,4, 500.5\n",
       "",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 1,560 / (1 + 1,560 / 10,500.5 - 300 / "
       "1,000) = 1,839 cfm, rounded up.\nX = 0.149, Z = 0.300 (room 101), Y = 0.175 (to three "
       "places)."},
      // The intake is exact where the room is alone.
      {withSupply + "7,AHU-1,Offices,Office Space,10,1000\n", "",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 200 / (1 + 200 / 1,000 - 200 / 1,000) = "
       "200 cfm.\nX = 0.200, Z = 0.200 (room 7), Y = 0.200 (to three places)."},
      // The critical room by its line where it has no name.
      {withSupply + ",AHU-1,Offices,Office Space,10,1000\n", "",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 200 / (1 + 200 / 1,000 - 200 / 1,000) = "
       "200 cfm.\nX = 0.200, Z = 0.200 (line 2), Y = 0.200 (to three places)."},
      // A room's name in any encoding, as the report's tables print it.
      {withSupply + "Caf\xE9,AHU-1,Offices,Office Space,10,1000\n", "",
       "AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 200 / (1 + 200 / 1,000 - 200 / 1,000) = "
       "200 cfm.\nX = 0.200, Z = 0.200 (room Caf\xC3\xA9), Y = 0.200 (to three places)."},
      {withSupply + "7,AHU-1,Offices,Office Space,0,0\n", "",
       "AHU-1: 1 room, Von = 0 cfm, Vst = 0 cfm: with no supply air there is no fraction X; the "
       "intake Vot is 0 cfm."},
      {head + "\n101,AHU-1,Offices,Office Space,15\n102,AHU-1,Offices,Office Space,60\n", "",
       "AHU-1: 2 rooms, Von = 1,500 cfm. The schedule gives no supply airflows, so X, Z, Y and the "
       "intake Vot are not worked out."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.csv);  // Read's checks too
    const schedule::ScheduleDocument document = Read(each.csv);
    const schedule::AirSystems systems = schedule::SystemsOf(document);
    // ASSERT, since front() on an empty list is undefined; a failure here also leaves the
    // remaining cases unrun.
    ASSERT_EQ(systems.Systems().size(), 1u) << each.csv;
    EXPECT_EQ(
        report::WorkedEquation(schedule::RowOf(systems.Systems().front(), systems.WithSupply()),
                               "AHU-1", each.criticalName),
        each.equation)
        << each.csv;
  }
}

}  // namespace
