#include "schedule/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace schedule {
namespace {

// The whole part of quantity x rate, worked out by hand: binary doubles give 122, 122 and 28
// for the first three.
TEST(ExactDecimal, WholeProductsAreExact) {
  const struct {
    const char* quantity;
    const char* rate;
    std::string airflow;  // empty: beyond the largest double
  } cases[] = {
      {"8.2", "15", "123"},
      {"4.1", "30", "123"},
      {"1.16", "25", "29"},
      {"12", ".05", "0"},
      {"1.5e3", ".15", "225"},
      {"12E-1", "20", "24"},
      {"0.333", "3", "0"},
      {"0", "60", "0"},
      {"000.5", "20", "10"},
      {"99999999999999999999", "20", "1999999999999999999980"},  // past a machine word
      {"1e300", "20", "2" + std::string(301, '0')},
      {"1.7e308", "1", "17" + std::string(307, '0')},
      {"1e308", "20", ""},
      {"1e-400", "60", "0"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.quantity) + " x " + each.rate);
    const auto product =
        WholeProduct(*ReadExactDecimal(each.quantity), *ReadExactDecimal(each.rate));
    if (each.airflow.empty()) {
      EXPECT_FALSE(product.has_value());
    } else {
      ASSERT_TRUE(product.has_value());
      EXPECT_EQ(product->Text(), each.airflow);
    }
  }
}

WholeCfm Airflow(const std::string& digits) {
  return WholeCfm(mpz_class(digits, 10));
}

// A room's Z, airflow over supply to three places rounded half up, and the supply's comparison
// with the airflow: in machine words where they fit, on fractions past them, alike. Worked out
// by hand.
TEST(ExactDecimal, FractionsOfTheSupply) {
  const struct {
    std::string airflow;
    const char* supply;
    std::string z;
  } cases[] = {
      {"300", "1000", "0.300"},
      {"80", "600", "0.133"},
      {"1", "2000", "0.001"},  // exactly half a thousandth: up
      {"1", "2001", "0.000"},
      {"61", "291.166666666667", "0.210"},
      {"5", "2.5E3", "0.002"},
      {"375", "375", "1.000"},
      {"24000", "1e-5", "2400000000.000"},
      {"1" + std::string(30, '0'), "1e27", "1000.000"},  // an airflow past a word
      {"1", "3e-40", std::string(40, '3') + ".333"},     // a supply past 128 bits
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.airflow + " / " + each.supply);
    EXPECT_EQ(QuotientToThreePlaces(Airflow(each.airflow), *ReadExactDecimal(each.supply)), each.z);
  }
  EXPECT_TRUE(IsBelow(*ReadExactDecimal("99.5"), Airflow("100")));
  EXPECT_FALSE(IsBelow(*ReadExactDecimal("100"), Airflow("100")));
  EXPECT_TRUE(IsBelow(*ReadExactDecimal("0"), Airflow("1")));
  EXPECT_FALSE(IsBelow(*ReadExactDecimal("1e-40"), Airflow("0")));
  EXPECT_TRUE(IsBelow(*ReadExactDecimal("1e-30"), Airflow("1")));
  EXPECT_FALSE(IsBelow(*ReadExactDecimal("1e30"), Airflow("1" + std::string(30, '0'))));
  EXPECT_TRUE(IsBelow(*ReadExactDecimal("9.99e29"), Airflow("1" + std::string(30, '0'))));
}

TEST(ExactDecimal, ReadsTheSchedulesNumbers) {
  EXPECT_EQ(ReadExactDecimal("12")->Rational(), mpq_class(12));
  EXPECT_EQ(ReadExactDecimal("8.25")->Rational(), mpq_class(33, 4));
  EXPECT_EQ(ReadExactDecimal(".5")->Rational(), mpq_class(1, 2));
  EXPECT_EQ(ReadExactDecimal("1e3")->Rational(), mpq_class(1000));
  EXPECT_EQ(ReadExactDecimal("2.5E-1")->Rational(), mpq_class(1, 4));
  for (const char* text : {"", "x", "1,5", "-1", "1e", "1 2", "+1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadExactDecimal(text).has_value());
  }
  for (const char* text : {"1e-99999999", "1e99999999999999999999", "1.8e308", "1e-330"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadExactDecimal(text)->WithinDoubleRange());
  }
  for (const char* text : {"1.7e308", "5e-324", "0", "0e99999"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadExactDecimal(text)->WithinDoubleRange());
  }
}

}  // namespace
}  // namespace schedule
