#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace schedule {

// An airflow in whole cfm, exact however large: a machine word while it fits, GMP past that
// (an airflow within the double range can have 309 digits). Sums of a million rooms stay in the
// word, which is what keeps a schedule's run fast.
class WholeCfm {
 public:
  WholeCfm() = default;
  explicit WholeCfm(std::uint64_t value) : value_(value) {}
  explicit WholeCfm(const mpz_class& value);

  WholeCfm& operator+=(const WholeCfm& other);
  friend WholeCfm operator+(WholeCfm a, const WholeCfm& b) { return a += b; }
  // Takes back a part of the sum: other is no more than this.
  WholeCfm& operator-=(const WholeCfm& other);

  mpz_class Exact() const;
  // The decimal digits: "1500".
  std::string Text() const;
  bool IsZero() const;
  // The value as a machine word, where it is held in one.
  std::optional<std::uint64_t> Word() const;

  friend bool operator==(const WholeCfm& a, const WholeCfm& b);
  friend std::strong_ordering operator<=>(const WholeCfm& a, const WholeCfm& b);

 private:
  std::variant<std::uint64_t, mpz_class> value_{std::uint64_t{0}};
};

}  // namespace schedule
