// Feeds any bytes to the number rules and checks what must hold for every text, not only that
// nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ventilation/airflow.h"
#include "ventilation/number_text.h"

namespace {

using namespace ventilation;

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// records the failing input.
void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Drops blanks, tabs and line feeds wherever they stand, so "1 2\t3" becomes "123"; a carriage
// return stays.
std::string WithoutFillers(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') {
      kept.push_back(c);
    }
  }
  return kept;
}

// Two failures match only when their errors are equal, so fillers may not change the reason for a
// refusal either.
template <typename T>
bool SameConversion(const Conversion<T>& a, const Conversion<T>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return a.has_value() ? *a == *b : a.error() == b.error();
}

void CheckQuantity(std::string_view text) {
  const std::string compact = WithoutFillers(text);
  const auto number = NumberFromText(text);
  Require(SameConversion(number, NumberFromText(compact)));
  for (const char* rate : {"20", ".05", "1.5", "35"}) {
    const auto airflow = ComputeAirflowText(text, rate);
    Require(SameConversion(airflow, ComputeAirflowText(compact, rate)));
    // A refusal is acceptable, but an airflow text must start with a blank or a minus in the
    // sign's place.
    Require(!airflow || (!(*airflow).empty() && ((*airflow)[0] == ' ' || (*airflow)[0] == '-')));
  }
  if (number) {
    const double whole = WholePart(*number);
    Require(whole <= *number);
    // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so within these bounds the
    // displayed text must read back as the same number. Infinities fall outside.
    if (whole > -1e15 && whole < 1e15) {
      const auto back = NumberFromText(DisplayTextFromNumber(whole));
      Require(back && *back == whole);
    }
  }
}

// Compares values after the round trip rather than texts, since different spellings may read as
// one value.
void CheckPositions(std::string_view text) {
  if (const auto position = ListPositionFromText(text)) {
    const auto back = ListPositionFromText(TextFromListPosition(*position));
    Require(back && *back == *position);
  }
  if (const auto coordinate = CoordinateFromText(text)) {
    const auto back = CoordinateFromText(TextFromCoordinate(*coordinate));
    Require(back && *back == *coordinate);
  }
}

void CheckCoordinateBits(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(float)) {
    return;
  }
  float coordinate = 0;
  // Copies the bytes because the input need not be aligned for a float. This reaches bit patterns
  // that random text would seldom spell.
  std::memcpy(&coordinate, data, sizeof coordinate);
  if (!std::isfinite(coordinate)) {  // no window has such a coordinate
    return;
  }
  const auto back = CoordinateFromText(TextFromCoordinate(coordinate));
  Require(back && *back == coordinate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckQuantity(text);
  CheckPositions(text);
  CheckCoordinateBits(data, size);
  return 0;
}
