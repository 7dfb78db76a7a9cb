/*
 * Builds the clipboard texts afresh from what the view holds at the moment of the call. The row in
 * use is found by the same search that QuantityChange makes, so the copied rate is the one the
 * computation would pick. If any text can't be read the whole copy is given up, so a partial line
 * is never returned.
 */
#include "calculator/logic/result_copy.h"

#include <string_view>

#include "calculator/logic/row_pairs.h"
#include "ventilation/number_text.h"
#include "ventilation/text.h"

namespace calculator {

std::optional<ResultCopy> ResultCopyFromView(CalculatorView& view) {
  const auto rated = FirstRatedRowPair(view, UnreadRate::EndsTheSearch);
  if (!rated) {
    return std::nullopt;
  }
  const RowPair& pair = rated->pair;
  const ventilation::RateKindWords& words = ventilation::WordsOf(pair.kind);
  const auto applicationClass = view.SelectedText(List::cboAPP);
  const auto specificApplication = view.SelectedText(List::cboSAP);
  const auto quantity = view.Text(pair.quantityBox);
  const auto result = view.Text(Box::txtOA);
  if (!applicationClass || !specificApplication || !quantity || !result) {
    return std::nullopt;
  }
  // The quantity the result was computed from, not the text typed: "1,200" went in as 1. A
  // quantity beyond range went into no result, so there is nothing true to copy.
  const auto read = ventilation::NumberFromText(*quantity);
  if (!read) {
    return std::nullopt;
  }
  const std::string quantityRead = ventilation::PlainTextFromNumber(*read);
  ResultCopy copy;
  // Must be set before the loop, whose list holds a view of this string as the result part. Only
  // the blanks at the ends go, so " 240" is copied as "240".
  copy.result = ventilation::TrimEnds(*result, " ");
  for (const std::string_view part :
       {std::string_view(*applicationClass), std::string_view(" / "),
        std::string_view(*specificApplication), std::string_view(": "),
        std::string_view(quantityRead), std::string_view(" "), words.quantityUnit,
        std::string_view(" x "), std::string_view(rated->rate), std::string_view(" "),
        words.rateUnit, std::string_view(" = "), std::string_view(copy.result),
        std::string_view(" cfm (ASHRAE 62-89)")}) {
    copy.calculation.append(part);
  }
  return copy;
}

}  // namespace calculator
