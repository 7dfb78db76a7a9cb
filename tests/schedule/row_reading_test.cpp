/*
 * Checks how one header row becomes a column layout, how one data row is sorted into a kind
 * against that layout, and how one quantity field becomes an exact number or a message. Rows are
 * handed over as fields already split, so no file is parsed here. The two tests that read rows
 * first need a layout from a header that is accepted, while the quantity test needs only the text
 * and the separator. Most checks run from tables of cases, with a trace that names the case that
 * failed.
 */
#include "schedule/row_reading.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "schedule/quantity_field.h"

namespace schedule {
namespace {

// The failed expectation alone would not stop the caller. When the header was refused, std::get
// throws std::bad_variant_access, so the test ends there and does not go on with made-up columns.
Columns HeaderOf(const std::vector<std::string>& fields) {
  const auto read = ReadHeader(fields);
  EXPECT_TRUE(std::holds_alternative<Columns>(read));
  return std::get<Columns>(read);
}

// Turns a kind into text so that a failed comparison prints words. A kind added to the enum needs
// a case here, because two different unlisted kinds would both give "?" and compare as equal.
const char* KindName(RowKind kind) {
  switch (kind) {
    case RowKind::Blank:
      return "blank";
    case RowKind::EarlierTotal:
      return "earlier total";
    case RowKind::SheetTotal:
      return "sheet total";
    case RowKind::Note:
      return "note";
    case RowKind::Heading:
      return "heading";
    case RowKind::Room:
      return "room";
    case RowKind::Bad:
      return "bad";
  }
  return "?";
}

// Headings, totals and subtotals as spreadsheets lay them out, in whatever column, against rooms
// and rows meant as rooms.
TEST(RowReading, HeadingsAndTotalsAreNotRooms) {
  const Columns columns =
      HeaderOf({"Room", "System", "Application Class", "Specific Application", "Quantity"});
  const struct {
    std::vector<std::string> fields;
    RowKind kind;
    // Left out for rows that should carry no message, so the comparison below then demands an
    // empty one.
    std::string message = {};
  } rows[] = {
      {{"FIRST FLOOR", "", "", "", ""}, RowKind::Heading},
      {{"", "Level Two", "", "", ""}, RowKind::Heading},
      {{"Level 2:", "", "", "", ""}, RowKind::Note},
      {{"", "Grand Total", "", "", "1700"}, RowKind::SheetTotal},
      {{"Total:", "", "", "", "55"}, RowKind::SheetTotal},
      {{"GRAND TOTAL", "", "", "", ""}, RowKind::SheetTotal},
      {{"", "AHU-1 Subtotal", "", "", "42"}, RowKind::SheetTotal},
      {{"", "", "Totals", "", "42"}, RowKind::SheetTotal},
      {{"Sum of rooms", "", "Offices", "", "42"}, RowKind::SheetTotal},
      {{"", "", "", "", "", "Total"}, RowKind::SheetTotal},
      // A word that holds a total word is not one; an application makes a row a room.
      {{"Summit Room", "", "", "", "4"}, RowKind::Bad, "no specific application"},
      {{"Total", "AHU-1", "Offices", "Office Space", "2"}, RowKind::Room},
      {{"101", "AHU-1", "Offices", "Office Space", "2"}, RowKind::Room},
      {{"101", "", "", "", ""}, RowKind::Bad, "no specific application (a heading ends with ':')"},
      {{"", "AHU-2", "", "", ""},
       RowKind::Bad,
       "no specific application (a heading ends with ':')"},
      {{"", "", "", "", "4"}, RowKind::Bad, "no specific application"},
  };
  long line = 2;
  for (const auto& row : rows) {
    // Takes the first three fields without a check, so each case must list at least three.
    const std::string shown = row.fields[0] + "|" + row.fields[1] + "|" + row.fields[2];
    SCOPED_TRACE(shown);
    const RowReading reading = ReadRow(CsvRow{row.fields, line++}, columns, ',');
    EXPECT_STREQ(KindName(reading.kind), KindName(row.kind));
    EXPECT_EQ(reading.message, row.message);
  }
}

// Quantities and supplies grouped by thousands where the comma is no decimal mark, and a point
// before three digits where it is.
TEST(RowReading, FiguresGroupedByThousands) {
  // The same text can mean different things under different separators, so each case names its
  // own. With ',' the field "12,345.5" is 12345.5, which is 24691/2, while with ';' the field
  // "1,200" is refused.
  const struct {
    char separator;
    std::string field;
    std::string read;  // the exact value as a fraction, or the message
    std::string note = {};
  } cases[] = {
      {',', "1,200", "1200"},
      {',', "12,345.5", "24691/2"},
      {',', "1,234,567", "1234567"},
      {'\t', "1,200", "1200"},
      {',', " 1,200 ", "1200"},
      {',', "1,20", "quantity '1,20' is not a number: write 1.20"},
      {',', "12,34", "quantity '12,34' is not a number: write 12.34"},
      {',', "1234,567", "quantity '1234,567' is not a number: write 1234.567"},
      {',', "0,200", "quantity '0,200' is not a number: write 0200"},
      {',', "1,200,",
       "quantity '1,200,' is not a number (digits with at most one point and "
       "an optional exponent, such as 12, 8.2 or 1e3)"},
      {',', "1.250", "5/4"},
      {';', "1.250", "5/4", "1.250 read as 1.25; if it means 1250, write 1250"},
      {';', "12.500", "25/2", "12.500 read as 12.5; if it means 12500, write 12500"},
      {';', "1.000", "1", "1.000 read as 1; if it means 1000, write 1000"},
      {';', "1.25", "5/4"},
      {';', "1234.567", "1234567/1000"},
      {';', "4,5", "quantity '4,5' is not a number: write 4.5"},
      {';', "1,200", "quantity '1,200' is not a number: write 1200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.separator) + " " + c.field);
    const auto read = ReadQuantityField(c.field, "quantity", c.separator);
    if (const auto* value = std::get_if<ExactDecimal>(&read)) {
      // GMP does not reduce a fraction given as text, yet its comparisons expect lowest terms.
      // Reducing here lets a case be written as 1250/1000 as well as 5/4.
      mpq_class expected(c.read);
      expected.canonicalize();
      EXPECT_EQ(value->Rational(), expected);
    } else {
      EXPECT_EQ(std::get<std::string>(read), c.read);
    }
    // Checked for refused fields too, with no note standing for the empty text. Under ';' a note
    // is expected for "1.250" but not for "1.25", with two digits after the point, or "1234.567",
    // with four before it.
    EXPECT_EQ(ThousandsPointNote(c.field, c.separator).value_or(""), c.note);
  }
}

}  // namespace
}  // namespace schedule

namespace schedule {
namespace {

// The design outdoor air column under its three names, in any case; a second is refused.
TEST(RowReading, TheDesignOutdoorAirColumnByItsNames) {
  for (const char* name :
       {"Design Outdoor Air (cfm)", "scheduled outdoor air (CFM)", " Design OA (cfm) "}) {
    SCOPED_TRACE(name);
    // The tested name stands fourth, so the layout must give it index 3, counting from 0.
    const Columns columns =
        HeaderOf({"Application Class", "Specific Application", "Quantity", name});
    EXPECT_EQ(columns.design, std::optional<std::size_t>(3));
    const RowReading reading =
        ReadRow(CsvRow{{"Offices", "Office Space", "2", "\"1,500\""}, 2}, columns, ',');
    EXPECT_STREQ(KindName(reading.kind), "bad");  // quoted in the text itself: not a number
    const RowReading grouped =
        ReadRow(CsvRow{{"Offices", "Office Space", "2", "1,500"}, 2}, columns, ',');
    // Stops the test when no design value was read, since the next line dereferences the optional.
    ASSERT_TRUE(grouped.room.design.has_value());
    EXPECT_EQ(grouped.room.design->Rational(), 1500);
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(
      ReadHeader({"Application Class", "Specific Application", "Quantity", "Design OA (cfm)",
                  "Scheduled Outdoor Air (cfm)"})));
}

}  // namespace
}  // namespace schedule
