/*
 * Adds, subtracts and compares whole airflows in a 64-bit word, going over to GMP when a result
 * doesn't fit. The mpz_class constructor chooses the form, and the slow paths build their results
 * through it, so a value that shrinks enough returns to the word. IsZero and Word rely on that
 * choice.
 */
#include "schedule/whole_cfm.h"

namespace schedule {
namespace {

mpz_class FromWord(std::uint64_t value) {
  mpz_class exact;
  // One word of eight bytes in the machine's own byte order, with no bits skipped.
  mpz_import(exact.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
  return exact;
}

}  // namespace

WholeCfm::WholeCfm(const mpz_class& value) {
  // mpz_sizeinbase ignores the sign, so a negative value needs the second test to keep it out of
  // the unsigned word.
  if (mpz_sizeinbase(value.get_mpz_t(), 2) <= 64 && value >= 0) {
    // mpz_export writes nothing for zero, so the word has to start at 0.
    std::uint64_t word = 0;
    mpz_export(&word, nullptr, 1, sizeof word, 0, 0, value.get_mpz_t());
    value_ = word;
  } else {
    value_ = value;
  }
}

WholeCfm& WholeCfm::operator+=(const WholeCfm& other) {
  const auto* mine = std::get_if<std::uint64_t>(&value_);
  const auto* theirs = std::get_if<std::uint64_t>(&other.value_);
  std::uint64_t sum = 0;
  // 2^64 - 1 plus 1 overflows here and is added again in GMP; value_ is untouched until the sum is
  // known to fit.
  if (mine != nullptr && theirs != nullptr && !__builtin_add_overflow(*mine, *theirs, &sum)) {
    value_ = sum;
    return *this;
  }
  *this = WholeCfm(Exact() + other.Exact());
  return *this;
}

WholeCfm& WholeCfm::operator-=(const WholeCfm& other) {
  const auto* mine = std::get_if<std::uint64_t>(&value_);
  const auto* theirs = std::get_if<std::uint64_t>(&other.value_);
  // Unsigned subtraction would wrap if theirs were larger.
  if (mine != nullptr && theirs != nullptr && *theirs <= *mine) {
    value_ = *mine - *theirs;
    return *this;
  }
  *this = WholeCfm(Exact() - other.Exact());
  return *this;
}

std::optional<std::uint64_t> WholeCfm::Word() const {
  if (const auto* word = std::get_if<std::uint64_t>(&value_)) {
    return *word;
  }
  return std::nullopt;
}

mpz_class WholeCfm::Exact() const {
  if (const auto* word = std::get_if<std::uint64_t>(&value_)) {
    return FromWord(*word);
  }
  return std::get<mpz_class>(value_);
}

std::string WholeCfm::Text() const {
  if (const auto* word = std::get_if<std::uint64_t>(&value_)) {
    return std::to_string(*word);
  }
  return std::get<mpz_class>(value_).get_str();
}

bool WholeCfm::IsZero() const {
  const auto* word = std::get_if<std::uint64_t>(&value_);
  // Zero is held as a word by each constructor, so a GMP value needs no test.
  return word != nullptr && *word == 0;
}

bool operator==(const WholeCfm& a, const WholeCfm& b) {
  return (a <=> b) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const WholeCfm& a, const WholeCfm& b) {
  const auto* left = std::get_if<std::uint64_t>(&a.value_);
  const auto* right = std::get_if<std::uint64_t>(&b.value_);
  if (left != nullptr && right != nullptr) {
    return *left <=> *right;
  }
  // A value held by GMP is always past every word.
  const int compared = cmp(a.Exact(), b.Exact());
  return compared < 0
             ? std::strong_ordering::less
             : (compared > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace schedule
