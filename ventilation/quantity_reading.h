#pragma once

#include <string>
#include <string_view>

#include "conversion.h"

namespace ventilation {

// How a quantity text was read, for showing the user what the number rules made of it.
struct QuantityReading {
  Conversion<double> value = 0.0;  // exactly what NumberFromText gives
  // Blanks at its ends aside, every character went into one number that is neither negative
  // nor beyond range. An empty text is whole: it reads as 0 and nothing was dropped.
  bool whole = true;
  // Empty when whole; otherwise what was read and why: "Read as 1: only the part before ','
  // counts".
  std::string note;
};

QuantityReading ReadQuantity(std::string_view text);

}  // namespace ventilation
