/*
 * Checks the multiplication of a quantity text by a rate text, and the sign test on a rate, from
 * text in to display text or error out. Both texts are read leniently, multiplied as doubles,
 * rounded down and written with a leading blank where a negative value has its minus. Table rows
 * drive the tests, and SCOPED_TRACE names the row that fails.
 */
#include "ventilation/airflow.h"

#include <gtest/gtest.h>

#include <string>

namespace ventilation {
namespace {

struct AirflowRow {
  const char* name;
  std::string quantity;
  std::string rate;
  std::string display;
};

// Rounding goes toward minus infinity, on the double product and not on the decimal one: -0.375 *
// 20 = -7.5 gives -8, and 8.2 * 15 lands just under 123, so it shows 122.
TEST(ComputeAirflowText, TakesTheWholePartOfTheDoubleProduct) {
  const AirflowRow rows[] = {
      {"people", "12", "20", " 240"},
      {"fraction rate", "100", ".15", " 15"},
      {"exactly three", "10", ".3", " 3"},
      {"exactly three again", "20", ".15", " 3"},
      {"just above a third", "3", ".1", " 0"},
      {"half dropped", "350", ".15", " 52"},
      {"per area", "45", "1.5", " 67"},
      {"just below 123", "8.2", "15", " 122"},
      {"just below 123 again", "4.1", "30", " 122"},
      {"just below 29", "1.16", "25", " 28"},
      {"empty quantity", "", "20", " 0"},
      {"letters", "abc", "20", " 0"},
      {"letters after digits", "12abc", "20", " 240"},
      {"blank inside", "1 2", "20", " 240"},
      {"grouping comma", "1,200", "20", " 20"},
      {"negative fraction", "-0.375", "20", "-8"},
      {"small negative", "-0.01", "20", "-1"},
      {"negative whole", "-5", "20", "-100"},
      {"negative area", "-3", ".15", "-1"},
      {"sign alone", "-", "20", " 0"},
      {"negative zero", "-0", "20", " 0"},
      {"exponent", "1e3", "20", " 20000"},
      {"scientific result", "5e13", "20", " 1E+15"},
      {"largest plain result", "49999999999999", "20", " 999999999999980"},
      {"corridors", "1000", ".05", " 50"},
      {"baths", "3", "35", " 105"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto airflow = ComputeAirflowText(row.quantity, row.rate);
    ASSERT_TRUE(airflow.has_value());
    EXPECT_EQ(*airflow, row.display);
  }
}

// Overflow can arise in two places: 1e400 already fails as a quantity, while 1e308 is a valid
// double and fails once multiplied by 20.
TEST(ComputeAirflowText, FailsBeyondTheDoubleRange) {
  const AirflowRow rows[] = {
      {"quantity beyond", "1e400", "20", ""},
      {"product beyond", "1e308", "20", ""},
      {"negative product beyond", "-1e308", "20", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto airflow = ComputeAirflowText(row.quantity, row.rate);
    ASSERT_FALSE(airflow.has_value());
    EXPECT_EQ(airflow.error(), ConversionError::OutOfRange);
  }
}

TEST(IsPositiveRate, CountsOnlyValuesAboveZero) {
  const struct {
    const char* text;
    bool positive;
  } rows[] = {{"20", true}, {".05", true}, {"1", true},    {"", false},
              {"0", false}, {"-0", false}, {"abc", false}, {"-1", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto positive = IsPositiveRate(row.text);
    ASSERT_TRUE(positive.has_value());
    EXPECT_EQ(*positive, row.positive);
  }
  // A rate beyond the double range is an error, unlike "abc", which reads as 0 and counts as not
  // positive.
  EXPECT_FALSE(IsPositiveRate("1e400").has_value());
}

}  // namespace
}  // namespace ventilation
