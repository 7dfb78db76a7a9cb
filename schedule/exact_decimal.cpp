#include "schedule/exact_decimal.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <numeric>

#include "schedule/wide_decimal.h"

namespace schedule {
namespace {

// A double's largest value has 309 digits before the point, its least 324 zeros after it.
constexpr long kLargestOrder = 309;
constexpr long kLeastOrder = -324;
// The most decimal digits that always fit a 64-bit word.
constexpr std::size_t kWordDigits = 19;

mpz_class PowerOfTen(unsigned long exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return power;
}

const mpz_class& LargestDouble() {
  static const mpz_class largest(DBL_MAX);
  return largest;
}

// The order of magnitude: the value lies in [10^(order-1), 10^order).
long Order(const ExactDecimal& value) {
  return static_cast<long>(value.digits.size()) + value.exponent;
}

mpz_class WordInteger(std::uint64_t word) {
  mpz_class value;
  mpz_import(value.get_mpz_t(), 1, 1, sizeof word, 0, 0, &word);
  return value;
}

// 10^power as a word, for power up to 19.
std::uint64_t WordPower(long power) {
  std::uint64_t result = 1;
  for (long i = 0; i < power; ++i) {
    result *= 10;
  }
  return result;
}

// The product in machine words where the digits allow: most rooms of every schedule.
std::optional<WholeCfm> WordProduct(const ExactDecimal& quantity, const ExactDecimal& rate) {
  const auto q = DigitsWord(quantity.digits);
  const auto r = DigitsWord(rate.digits);
  std::uint64_t product = 0;
  if (!q || !r || __builtin_mul_overflow(*q, *r, &product)) {
    return std::nullopt;
  }
  const long exponent = quantity.exponent + rate.exponent;
  if (exponent < 0) {
    // A word is below 10^20: divided by more, nothing whole is left.
    return WholeCfm(exponent < -static_cast<long>(kWordDigits) ? 0
                                                               : product / WordPower(-exponent));
  }
  if (exponent > static_cast<long>(kWordDigits) ||
      __builtin_mul_overflow(product, WordPower(exponent), &product)) {
    return std::nullopt;
  }
  return WholeCfm(product);
}

// 128 bits hold 2000 x airflow x 10^19 for every airflow of a word.
using Wide = WideWord;

// The whole part of (2000 x airflow + D) / 2D with D the value's digits, both sides scaled by
// the value's power of ten: airflow / value rounded half up to thousandths, in 128 bits.
// Nothing where the figures do not fit.
std::optional<Wide> WordThousandths(std::uint64_t airflow, const ExactDecimal& value) {
  const auto digits = DigitsWord(value.digits);
  if (!digits || value.exponent > 38 || value.exponent < -38) {
    return std::nullopt;
  }
  // Z = airflow / (digits x 10^e) = (airflow x 10^-e) / digits.
  const auto numerator =
      TimesPowerOfTen(Wide{airflow} * 2000, value.exponent < 0 ? -value.exponent : 0);
  const auto denominator = TimesPowerOfTen(Wide{*digits}, value.exponent > 0 ? value.exponent : 0);
  Wide sum = 0;
  if (!numerator || !denominator || *denominator > (~Wide{0}) / 2 ||
      __builtin_add_overflow(*numerator, *denominator, &sum)) {
    return std::nullopt;
  }
  return sum / (*denominator * 2);
}

std::string WideText(Wide value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

}  // namespace

bool IsBelow(const ExactDecimal& value, const WholeCfm& airflow) {
  const auto word = airflow.Word();
  const auto digits = DigitsWord(value.digits);
  if (word && digits && value.exponent <= 0 && value.exponent >= -38) {
    const auto scaled = TimesPowerOfTen(Wide{*word}, -value.exponent);
    return !scaled || Wide{*digits} < *scaled;  // past 128 bits, far above any 19 digits
  }
  return value.Rational() < airflow.Exact();
}

std::string QuotientToThreePlaces(const WholeCfm& airflow, const ExactDecimal& value) {
  std::string digits;
  const auto word = airflow.Word();
  if (const auto thousandths = word ? WordThousandths(*word, value) : std::nullopt) {
    digits = WideText(*thousandths);
  } else {
    const mpq_class scaled = mpq_class(airflow.Exact()) / value.Rational() * 1000 + mpq_class(1, 2);
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    digits = whole.get_str();
  }
  if (digits.size() < 4) {
    digits = std::string(4 - digits.size(), '0') + digits;
  }
  const std::size_t point = digits.size() - 3;
  return digits.substr(0, point) + "." + digits.substr(point);
}

bool ExactDecimal::WithinDoubleRange() const {
  if (digits.empty()) {
    return true;
  }
  const long order = Order(*this);
  if (order < kLargestOrder) {
    return order > kLeastOrder;
  }
  return order == kLargestOrder && Rational() <= LargestDouble();
}

mpq_class ExactDecimal::Rational() const {
  if (digits.empty()) {
    return 0;
  }
  // Most figures fit a word, read without GMP's parsing, which slowed --systems at 1,000,000
  // rooms (bench/schedule_bench).
  const auto word = DigitsWord(digits);
  if (word && exponent <= 0 && exponent >= -19) {
    // Put in lowest terms in words, without GMP's reduction: a schedule's quantities and
    // supplies are read so for each room (bench/schedule_bench, --rates).
    static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t), "mpz_set_ui takes a word");
    const std::uint64_t power = WordPower(-exponent);
    const std::uint64_t common = std::gcd(*word, power);
    mpq_class value;
    mpz_set_ui(value.get_num_mpz_t(), *word / common);
    mpz_set_ui(value.get_den_mpz_t(), power / common);
    return value;
  }
  mpq_class value(word ? WordInteger(*word) : mpz_class(digits, 10));
  if (exponent >= 0) {
    value *= PowerOfTen(static_cast<unsigned long>(exponent));
  } else {
    value /= PowerOfTen(static_cast<unsigned long>(-exponent));
  }
  value.canonicalize();
  return value;
}

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text,
                                             const ventilation::NumberScan& scan) {
  if (!scan.hasDigit || scan.negative || scan.blankInside || scan.bodyStart != 0 ||
      scan.end != text.size()) {
    return std::nullopt;
  }
  ExactDecimal value;
  std::size_t i = 0;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (text[i] != '0' || !value.digits.empty()) {
      value.digits.push_back(text[i]);
    }
    value.exponent -= afterPoint ? 1 : 0;
  }
  if (i < text.size()) {
    std::string_view power = text.substr(i + 1);
    const bool negative = power.starts_with('-');
    if (negative || power.starts_with('+')) {
      power.remove_prefix(1);
    }
    long exponent = 0;
    const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), exponent);
    // An exponent past any long is past any double too: held at the long's end, the value
    // still reads as beyond the range.
    if (error == std::errc::result_out_of_range) {
      exponent = std::numeric_limits<long>::max() / 2;
    } else if (error != std::errc() || end != power.data() + power.size()) {
      return std::nullopt;
    }
    value.exponent += negative ? -exponent : exponent;
  }
  if (value.digits.empty()) {
    value.exponent = 0;
  }
  return value;
}

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text) {
  return ReadExactDecimal(text, ventilation::ScanNumber(text, false));
}

std::optional<WholeCfm> WholeProduct(const ExactDecimal& quantity, const ExactDecimal& rate) {
  if (quantity.digits.empty() || rate.digits.empty()) {
    return WholeCfm();
  }
  if (auto product = WordProduct(quantity, rate)) {
    return product;
  }
  // Orders settle the far ends without building huge numbers: below 1 the whole part is 0,
  // and from 10^309 on the product is past every double.
  const long order = Order(quantity) + Order(rate);
  if (order <= 0) {
    return WholeCfm();
  }
  if (order - 1 > kLargestOrder) {
    return std::nullopt;
  }
  const mpq_class product = quantity.Rational() * rate.Rational();
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), product.get_num_mpz_t(), product.get_den_mpz_t());
  if (whole > LargestDouble()) {
    return std::nullopt;
  }
  return WholeCfm(whole);
}

}  // namespace schedule
