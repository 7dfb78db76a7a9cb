// The figures and fields of a schedule as the window and the printed report show them; every
// expected text is written out, and the Windows-1252 bytes are checked against the C library's
// own converter besides.
#include "schedule/display_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "schedule/wording.h"

namespace schedule {
namespace {

TEST(DisplayText, ThousandsGroupedInPlainNumbersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"14520", "14,520"},
      {"100000", "100,000"},
      {"1234567", "1,234,567"},
      {"10500.5", "10,500.5"},
      {".05", ".05"},
      {"1e3", "1e3"},
      {"AHU-1000", "AHU-1000"},
      {"", ""},
      {"12.", "12."},
  };
  for (const auto& [number, grouped] : cases) {
    EXPECT_EQ(Grouped(number), grouped) << number;
  }
}

TEST(DisplayText, ExactDecimalsInPlainDigits) {
  const std::pair<ExactDecimal, const char*> decimals[] = {
      {{"5005", -1}, "500.5"}, {{"15", 2}, "1,500"},  {{"", 0}, "0"},
      {{"5", -3}, "0.005"},    {{"12000", -3}, "12"}, {{"1234567", -2}, "12,345.67"},
  };
  for (const auto& [value, text] : decimals) {
    EXPECT_EQ(DecimalText(value), text) << value.digits << "e" << value.exponent;
  }
  EXPECT_EQ(DecimalText(mpq_class(21001, 2)), "10,500.5");
  EXPECT_EQ(DecimalText(mpq_class(12400)), "12,400");
  EXPECT_EQ(DecimalText(mpq_class(0)), "0");
  EXPECT_EQ(DecimalText(mpq_class(1, 3)), "0.333");  // does not end: three decimals
}

TEST(DisplayText, TitleRowsAsLines) {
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
      // The bytes are kept: the line is made text as a whole.
      {{"Projet", "Caf\xE9"}, "Projet: Caf\xE9"},
  };
  for (const auto& [fields, line] : cases) {
    EXPECT_EQ(TitleLine(fields), line) << ::testing::PrintToString(fields);
  }
}

// The window groups counts; the report and the command line's messages count in plain digits.
TEST(DisplayText, CountsTakeTheirNoun) {
  const struct {
    std::size_t count;
    const char* grouped;
    const char* plain;
  } cases[] = {
      {0, "0 rooms", "0 rooms"},
      {1, "1 room", "1 room"},
      {3, "3 rooms", "3 rooms"},
      {1200, "1,200 rooms", "1200 rooms"},
      {1000000, "1,000,000 rooms", "1000000 rooms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedCount(c.count, "room", "rooms"), c.grouped) << c.count;
    EXPECT_EQ(Counted(c.count, "room", "rooms"), c.plain) << c.count;
    EXPECT_EQ(OneOrMany(c.count, "has", "have"), c.count == 1 ? "has" : "have") << c.count;
  }
}

TEST(DisplayText, FieldsOfAnyEncodingAsUtf8) {
  const struct {
    const char* name;
    std::string field;
    std::string text;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "Office Space", "Office Space"},
      {"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC 5", "Caf\xC3\xA9 \xE2\x82\xAC 5"},
      {"UTF-8 past U+FFFF", "\xF0\x9F\x8F\xA2", "\xF0\x9F\x8F\xA2"},
      {"Latin-1", "Caf\xE9 \xE0 c\xF4t\xE9", "Caf\xC3\xA9 \xC3\xA0 c\xC3\xB4t\xC3\xA9"},
      {"Latin-1 guillemets", "\xABsalle\xBB", "\xC2\xABsalle\xC2\xBB"},
      {"Latin-1 top and no-break space", "\xFF\xA0", "\xC3\xBF\xC2\xA0"},
      {"Windows-1252 euro", "\x80 5", "\xE2\x82\xAC 5"},
      {"Windows-1252 quotes", "\x93Lab\x94 \x91m\x92",
       "\xE2\x80\x9CLab\xE2\x80\x9D \xE2\x80\x98m\xE2\x80\x99"},
      {"Windows-1252 dashes", "1\x96 2\x97", "1\xE2\x80\x93 2\xE2\x80\x94"},
      {"Windows-1252 letters", "\x8A\x8E\x9A\x9E\x9F\x83\x8C\x9C",
       "\xC5\xA0\xC5\xBD\xC5\xA1\xC5\xBE\xC5\xB8\xC6\x92\xC5\x92\xC5\x93"},
      {"Windows-1252 signs", "\x85\x86\x87\x89\x95\x99\x88\x98\x8B\x9B\x82\x84",
       "\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1\xE2\x80\xB0\xE2\x80\xA2\xE2\x84\xA2\xCB\x86\xCB\x9C"
       "\xE2\x80\xB9\xE2\x80\xBA\xE2\x80\x9A\xE2\x80\x9E"},
      {"undefined in Windows-1252, as in Latin-1", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"UTF-8 cut short at the end", "Caf\xC3", "Caf\xC3\x83"},
      {"UTF-8 cut short before a space", "\xE2\x82 5", "\xC3\xA2\xE2\x80\x9A 5"},
      // One byte that is not UTF-8 makes the whole field Windows-1252.
      {"UTF-8 and Latin-1 in one field", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
      {"overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8Text(c.field), c.text) << c.name;
  }
}

// What the C library's converter makes of bytes in an encoding; nothing where it has no
// character for them.
std::optional<std::string> Converted(const std::string& bytes, const char* encoding) {
  const iconv_t converter = iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no converter from " << encoding;
    return std::nullopt;
  }
  std::string in = bytes;
  std::string out(bytes.size() * 4, '\0');
  char* inAt = in.data();
  char* outAt = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const bool converted =
      iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!converted) {
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

// Every byte that is not ASCII, alone in a field, is the character the C library's Windows-1252
// gives it, or for the five it leaves undefined, its Latin-1.
TEST(DisplayText, EveryHighByteAsTheCLibraryReadsWindows1252) {
  int undefined = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string field = "a" + std::string(1, static_cast<char>(byte)) + "b";
    auto expected = Converted(field, "WINDOWS-1252");
    if (!expected) {
      ++undefined;
      expected = Converted(field, "ISO-8859-1");
    }
    ASSERT_TRUE(expected.has_value()) << byte;
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
    EXPECT_EQ(Utf8Text(field), *expected) << name;
  }
  EXPECT_EQ(undefined, 5);
}

}  // namespace
}  // namespace schedule
