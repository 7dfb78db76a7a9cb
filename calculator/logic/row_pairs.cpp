/*
 * Finds the row pair in use by testing the rate boxes in table order, so the first positive rate
 * wins if several boxes hold one.
 */
#include "calculator/logic/row_pairs.h"

#include "ventilation/airflow.h"

namespace calculator {

// The kind's numeric value is the index, so kRowPairs must keep the order of the RateKind values.
const RowPair& RowPairOf(ventilation::RateKind kind) {
  return kRowPairs[static_cast<std::size_t>(kind)];
}

std::optional<RatedRowPair> FirstRatedRowPair(CalculatorView& view, UnreadRate unread) {
  for (const RowPair& pair : kRowPairs) {
    const auto rateText = view.Text(pair.rateBox);
    // An unread box becomes a failed conversion, so the test below treats it just like a text that
    // is no number.
    const auto positive =
        rateText ? ventilation::IsPositiveRate(*rateText)
                 : ventilation::Conversion<bool>(ventilation::ConversionError::NotANumber);
    if (!positive && unread == UnreadRate::EndsTheSearch) {
      return std::nullopt;
    }
    if (positive && *positive) {
      return RatedRowPair{pair, *rateText};
    }
  }
  return std::nullopt;
}

}  // namespace calculator
