/*
 * Checks the note that goes with a quantity: empty when the text was read in full, otherwise a
 * sentence giving the value used, if there is one, and the reason. The flag and the note must
 * agree in every row. PlainTextFromNumber, tested at the end, writes numbers without a leading
 * blank.
 */
#include "ventilation/quantity_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "ventilation/number_text.h"

namespace ventilation {
namespace {

// A value can be fully read and still earn a note: "-5" is flagged for its sign. Blanks are
// accepted at the ends but reported between digits, since "1 2" counts as 12.
TEST(ReadQuantity, SaysWhatWasReadWhereTheTextWasNotReadWhole) {
  const struct {
    const char* name;
    std::string text;
    std::string note;  // empty: read whole
  } rows[] = {
      {"empty", "", ""},
      {"plain", "12", ""},
      {"fraction", "8.2", ""},
      {"blanks at the ends", " \t12\n ", ""},
      {"no leading zero", ".5", ""},
      {"trailing point", "5.", ""},
      {"plus sign", "+5", ""},
      {"exponent", "1e3", ""},
      {"too small to hold", "1e-400", ""},
      {"thousands separator", "1,200", "Read as 1: only the part before ',' counts"},
      {"decimal comma", "12,5", "Read as 12: only the part before ',' counts"},
      {"unit after a blank", "1200 m2", "Read as 1200: only the part before 'm' counts"},
      {"blank inside", "1 2", "Read as 12: the blanks inside it are left out"},
      {"letters", "abc", "Read as 0: no number at its start"},
      {"sign alone", "-", "Read as 0: no number at its start"},
      {"exponent without digits", "1e", "Read as 1: only the part before 'e' counts"},
      {"negative", "-5", "Read as -5: a negative quantity"},
      {"fraction read plainly", "-.5", "Read as -0.5: a negative quantity"},
      {"control character", "12\r", "Read as 12: only the part before a control character counts"},
      {"beyond range", "1e400", "Not read: the number is beyond the range the calculation holds"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QuantityReading reading = ReadQuantity(row.text);
    EXPECT_EQ(reading.whole, row.note.empty());
    EXPECT_EQ(reading.note, row.note);
  }
}

// The exponent form is lower case here, 1e+20, where DisplayTextFromNumber writes forms such as
// 1E+15 after a blank.
TEST(PlainTextFromNumber, WritesNumbersAsPeopleDo) {
  EXPECT_EQ(PlainTextFromNumber(0.5), "0.5");
  EXPECT_EQ(PlainTextFromNumber(1000), "1000");
  EXPECT_EQ(PlainTextFromNumber(-5), "-5");
  EXPECT_EQ(PlainTextFromNumber(0.0001), "0.0001");
  EXPECT_EQ(PlainTextFromNumber(1e20), "1e+20");
}

}  // namespace
}  // namespace ventilation
