#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace schedule {

// The exact sum of whole, non-negative doubles, however large: a double's whole value can have
// over 300 digits, and adding doubles would round. Kept as base 2^32 digits.
class ExactSum {
 public:
  // whole must be a finite, non-negative whole number.
  void Add(double whole);
  // Plain decimal digits, "0" for nothing added.
  std::string Decimal() const;

 private:
  void AddAt(std::size_t limb, std::uint64_t value);

  std::vector<std::uint32_t> limbs_;  // least significant first
};

}  // namespace schedule
