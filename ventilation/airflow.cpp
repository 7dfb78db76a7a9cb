#include "airflow.h"

#include <cmath>

#include "number_text.h"

namespace ventilation {

Conversion<bool> IsPositiveRate(std::string_view rateText) {
  const auto rate = NumberFromText(rateText);
  if (!rate) {
    return rate.error();
  }
  return *rate > 0.0;
}

Conversion<double> WholeAirflow(double quantity, double rate) {
  // Rounded to a double before its whole part is taken (no x87 excess precision: see the
  // build), so "8.2" x "15" stays just below 123.
  const double product = quantity * rate;
  if (!std::isfinite(product)) {
    return ConversionError::OutOfRange;
  }
  return WholePart(product);
}

Conversion<std::string> ComputeAirflowText(std::string_view quantityText,
                                           std::string_view rateText) {
  const auto quantity = NumberFromText(quantityText);
  const auto rate = NumberFromText(rateText);
  if (!quantity || !rate) {
    return ConversionError::OutOfRange;
  }
  const auto whole = WholeAirflow(*quantity, *rate);
  if (!whole) {
    return whole.error();
  }
  return DisplayTextFromNumber(*whole);
}

}  // namespace ventilation
