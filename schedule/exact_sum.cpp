#include "schedule/exact_sum.h"

#include <algorithm>
#include <cmath>

namespace schedule {

void ExactSum::AddAt(std::size_t limb, std::uint64_t value) {
  while (value != 0) {
    if (limb >= limbs_.size()) {
      limbs_.resize(limb + 1, 0);
    }
    const std::uint64_t sum = std::uint64_t{limbs_[limb]} + (value & 0xFFFFFFFFU);
    limbs_[limb] = static_cast<std::uint32_t>(sum);
    value = (value >> 32) + (sum >> 32);
    ++limb;
  }
}

void ExactSum::Add(double whole) {
  if (whole < 1) {
    return;
  }
  // whole = mantissa x 2^exponent with a 53-bit whole mantissa.
  int exponent = 0;
  const double fraction = std::frexp(whole, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  if (exponent < 0) {
    mantissa >>= -exponent;  // the bits shifted out are zero: whole has no fraction
    exponent = 0;
  }
  const auto limb = static_cast<std::size_t>(exponent / 32);
  const int shift = exponent % 32;
  // Up to 85 bits: the low 64 bits at this limb, the high bits two limbs up.
  AddAt(limb, mantissa << shift);
  if (shift != 0) {
    AddAt(limb + 2, mantissa >> (64 - shift));
  }
}

std::string ExactSum::Decimal() const {
  std::vector<std::uint32_t> rest = limbs_;
  std::string digits;
  // Nine decimal digits at a time, by long division of the base-2^32 number.
  while (std::any_of(rest.begin(), rest.end(), [](std::uint32_t limb) { return limb != 0; })) {
    std::uint64_t remainder = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | rest[i];
      rest[i] = static_cast<std::uint32_t>(current / 1'000'000'000U);
      remainder = current % 1'000'000'000U;
    }
    for (int i = 0; i < 9; ++i) {
      digits.push_back(static_cast<char>('0' + remainder % 10));
      remainder /= 10;
    }
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  if (digits.empty()) {
    return std::string(1, '0');
  }
  return std::string(digits.rbegin(), digits.rend());
}

}  // namespace schedule
