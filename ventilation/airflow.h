#pragma once

#include <string>
#include <string_view>

#include "conversion.h"

namespace ventilation {

// True when the rate text is a number above zero. An empty rate box holds no rate.
Conversion<bool> IsPositiveRate(std::string_view rateText);

// The suggested airflow as display text: the whole part, toward minus infinity, of the
// double-precision product quantity x rate. "12" at "20" gives " 240"; "8.2" at "15" gives
// " 122" because 8.2 is held just below itself. Fails (OutOfRange) when the quantity or the
// product lies beyond the double range.
// The whole part, toward minus infinity, of the double-precision product quantity x rate; fails
// (OutOfRange) when the product lies beyond the double range. The computation behind
// ComputeAirflowText, for callers that hold the numbers.
Conversion<double> WholeAirflow(double quantity, double rate);

Conversion<std::string> ComputeAirflowText(std::string_view quantityText,
                                           std::string_view rateText);

}  // namespace ventilation
