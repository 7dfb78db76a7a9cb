/*
 * Pins the conversions between text and numbers in both directions. The readers differ in
 * strictness: NumberFromText takes the numeric start of a text and falls back to 0, while
 * CoordinateFromText refuses text that is not a number as a whole. ListPositionFromText is as
 * lenient as the first but narrows to sixteen bits. The writers are checked by exact text, and
 * coordinates also by reading them back.
 */
#include "ventilation/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ventilation {
namespace {

using namespace std::string_literals;

struct NumberRow {
  const char* name;
  std::string text;
  double value;
};

// Blanks, tabs and line feeds are skipped even between digits, so "1 2" is 12, while a comma, a
// letter or a carriage return ends the number: "1,200" is 1. An exponent counts only with digits
// after it, so "1e" stays 1.
TEST(NumberFromText, ReadsTheLeadingNumericPrefix) {
  const NumberRow rows[] = {
      {"plain", "20", 20},
      {"fraction without zero", ".15", 0.15},
      {"empty", "", 0},
      {"letters", "abc", 0},
      {"trailing letters", "12abc", 12},
      {"blanks at the ends", " 12 ", 12},
      {"blank inside", "1 2", 12},
      {"tab and line feed inside", "\t1\n2\t", 12},
      {"carriage return ends it", "1\r2", 1},
      {"comma ends it", "1,200", 1},
      {"second point ends it", "1.2.3", 1.2},
      {"negative", "-5", -5},
      {"blank after sign", "- 5", -5},
      {"explicit plus", "+5", 5},
      {"trailing minus", "5-", 5},
      {"point alone", ".", 0},
      {"sign alone", "-", 0},
      {"two signs", "-+5", 0},
      {"trailing point", "5.", 5},
      {"exponent", "1e3", 1000},
      {"upper-case exponent with sign", "2.5E-1", 0.25},
      {"exponent with plus", "1E+2", 100},
      {"exponent without digits", "1e", 1},
      {"exponent sign without digits", "5e-", 5},
      {"blank inside exponent", "1 e 2", 100},
      {"blanks between exponent digits", "55e1 1  2", 55e112},
      {"exponent after no digits", ".e5", 0},
      {"NUL ends it",
       "1\0"s
       "2",
       1},
      {"non-ASCII digits", "\xef\xbc\x91\xef\xbc\x92", 0},
      {"leading zeros", "000012", 12},
      // Choices where the rules could go more than one way, pinned.
      {"no hexadecimal", "&H10", 0},
      {"no D exponent", "1d2", 1},
      {"carriage return is no blank", "\r12", 0},
      {"too small for a double", "1e-400", 0},
      {"negative too small", "-1e-400", 0},
      {"many zeros after the point", "0." + std::string(100000, '0') + "1", 0},
      {"subnormal", "5e-324", 5e-324},
      {"ties to even at 2^53 + 1", "9007199254740993", 9007199254740992.0},
      {"exactly half an ulp above 1", "1.00000000000000011102230246251565404236316680908203125",
       1.0},
      {"just above half an ulp", "1.00000000000000011102230246251565404236316680908203126",
       std::nextafter(1.0, 2.0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto number = NumberFromText(row.text);
    ASSERT_TRUE(number.has_value());
    // Exact equality, with no tolerance: the two half-ulp rows differ in their last digit and must
    // land on neighbouring doubles. Negative zero equals 0 here, so the sign of a vanished
    // negative number is not checked.
    EXPECT_EQ(*number, row.value);
  }
}

// Too large is an error, whereas too small reads as 0. "1 e 309" shows that blanks inside the
// number do not hide its size.
TEST(NumberFromText, FailsBeyondTheDoubleRange) {
  for (const std::string& text : {"1e400"s, "-1e400"s, "1 e 309"s, "2e308"s, std::string(400, '9'),
                                  "1e99999999999999999999999"s}) {
    SCOPED_TRACE(text.substr(0, 40));
    const auto number = NumberFromText(text);
    ASSERT_FALSE(number.has_value());
    EXPECT_EQ(number.error(), ConversionError::OutOfRange);
  }
  EXPECT_EQ(*NumberFromText("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

// Long inputs must not hit a length limit. The first has five "1 " pairs followed by 49995 "x "
// pairs, so the digits join to 11111 and the first x ends the number.
TEST(NumberFromText, TakesAnyLongTextWithBlanksInside) {
  std::string spaced;
  for (int i = 0; i < 50000; ++i) {
    spaced += i < 5 ? "1 " : "x ";
  }
  EXPECT_EQ(*NumberFromText(spaced), 11111);
  EXPECT_EQ(*NumberFromText(std::string(100000, ' ') + "7"), 7);
  EXPECT_EQ(*NumberFromText(std::string(100000, '\0')), 0);
}

// Negative values move away from zero, -0.2 to -1, which a cast to an integer would not do. From
// 2^52 up a double has no fraction bits, so 0x1p52 + 1 and 1e300 must come back unchanged.
TEST(WholePart, RoundsTowardMinusInfinity) {
  const struct {
    double value;
    double whole;
  } rows[] = {{240, 240},     {52.5, 52},      {0.3, 0},
              {-0.2, -1},     {-7.5, -8},      {0x1p52 + 1, 0x1p52 + 1},
              {1e300, 1e300}, {-1e300, -1e300}};
  for (const auto& row : rows) {
    EXPECT_EQ(WholePart(row.value), row.whole) << row.value;
  }
}

// Up to fifteen digits are written plainly; from 1e15 on the text is scientific with at most
// fifteen significant digits. 2^50 is 1125899906842624, sixteen digits, and so becomes
// 1.12589990684262E+15. Negative zero takes the blank, not a minus.
TEST(DisplayTextFromNumber, PutsABlankBeforeNonNegativeValues) {
  const struct {
    const char* name;
    double value;
    const char* text;
  } rows[] = {
      {"zero", 0, " 0"},
      {"negative zero", -0.0, " 0"},
      {"positive", 240, " 240"},
      {"negative", -8, "-8"},
      {"largest plain", 999999999999999, " 999999999999999"},
      {"largest plain, negative", -999999999999999, "-999999999999999"},
      {"first scientific", 1e15, " 1E+15"},
      {"fifteen digits", 0x1p50, " 1.12589990684262E+15"},
      {"rounds up into the next power", 9999999999999999.0, " 1E+16"},
      {"three-digit exponent", -3e300, "-3E+300"},
      {"no grouping", 1234567, " 1234567"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DisplayTextFromNumber(row.value), row.text);
  }
}

// The range is judged after rounding: 32767.4 becomes 32767 and fits, 32767.5 goes to the even
// 32768 and fails. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST(ListPositionFromText, RoundsHalvesToEvenWithinSixteenBits) {
  const struct {
    const char* text;
    std::int16_t position;
  } rows[] = {{"0", 0},         {"7", 7},           {"-1", -1},         {"", 0},
              {"abc", 0},       {"2.5", 2},         {"2.6", 3},         {"3.5", 4},
              {"-1.5", -2},     {"-0.5", 0},        {"14", 14},         {"12abc", 12},
              {"32767", 32767}, {"-32768", -32768}, {"32767.4", 32767}, {"1e2", 100}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto position = ListPositionFromText(row.text);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(*position, row.position);
  }
  for (const char* text : {"40000", "32767.5", "-32769", "-32768.6", "1e400", "1e10"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ListPositionFromText(text).has_value());
  }
}

TEST(TextFromListPosition, WritesPlainDigits) {
  EXPECT_EQ(TextFromListPosition(0), "0");
  EXPECT_EQ(TextFromListPosition(7), "7");
  EXPECT_EQ(TextFromListPosition(-1), "-1");
  EXPECT_EQ(TextFromListPosition(-32768), "-32768");
}

TEST(TextFromCoordinate, WritesWholeCoordinatesAsPlainDigits) {
  const struct {
    float coordinate;
    const char* text;
  } rows[] = {{0, "0"},       {-0.0F, "0"},         {600, "600"},          {-300, "-300"},
              {1500, "1500"}, {9999999, "9999999"}, {-9999999, "-9999999"}};
  for (const auto& row : rows) {
    EXPECT_EQ(TextFromCoordinate(row.coordinate), row.text) << row.coordinate;
  }
}

// Whole refers to the text, not the value: 2.5 is accepted, "12abc" is not. Spaces around the
// number are allowed, a leading tab is not.
TEST(CoordinateFromText, ReadsWholeNumbersOnly) {
  const struct {
    const char* text;
    float value;
  } rows[] = {{"0", 0},
              {"1500", 1500},
              {"-60", -60},
              {" 600 ", 600},
              {"+5", 5},
              {"2.5", 2.5F},
              {"1e3", 1000},
              {"1E-1", 0.1F},
              {"-.5", -0.5F},
              {"5.", 5},
              {"1e-50", 0},
              // Halfway between two singles plus a hair: rounding through a double would
              // land on the tie and go to 1.
              {"1.0000000596046447753906251", 1.00000011920928955078125F}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto coordinate = CoordinateFromText(row.text);
    ASSERT_TRUE(coordinate.has_value());
    EXPECT_EQ(*coordinate, row.value);
  }
  for (const char* text : {"", " ", "abc", "12abc", "1 2", "1,5", "5e", "-", ".", "\t5", "0x10",
                           "nan", "inf", "1e5x"}) {
    SCOPED_TRACE(text);
    const auto coordinate = CoordinateFromText(text);
    ASSERT_FALSE(coordinate.has_value());
    EXPECT_EQ(coordinate.error(), ConversionError::NotANumber);
  }
  // 3.5e38 fits a double but exceeds the largest float, about 3.4028235e38, so the limit is that
  // of the float.
  for (const char* text : {"1e39", "-1e39", "1e400", "3.5e38"}) {
    SCOPED_TRACE(text);
    const auto coordinate = CoordinateFromText(text);
    ASSERT_FALSE(coordinate.has_value());
    EXPECT_EQ(coordinate.error(), ConversionError::OutOfRange);
  }
}

TEST(CoordinateFromText, ReadsBackEveryTextFromCoordinate) {
  // An ASSERT inside a lambda returns from the lambda alone, so the loops below go on with the
  // next value after a failure.
  auto roundTrip = [](float value) {
    const auto text = TextFromCoordinate(value);
    const auto back = CoordinateFromText(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, value) << text;
  };
  for (int whole = -9'999'999; whole <= 9'999'999; whole += 997) {
    roundTrip(static_cast<float>(whole));
  }
  for (int whole : {-9'999'999, -1, 0, 1, 16'777'215, 9'999'999}) {
    roundTrip(static_cast<float>(whole));
  }
  // Edge magnitudes: the largest float, the smallest normal one and the smallest subnormal, beside
  // values with a fraction.
  for (float value : {0.1F, -2.5F, 1e7F, 3.4028235e38F, -1e-45F, 123456.7F, 1.17549435e-38F}) {
    roundTrip(value);
  }
}

}  // namespace
}  // namespace ventilation
