/*
 * Builds the copy texts from the view, using the first kind in table order whose rate box holds a
 * rate above zero. The table gives that kind's boxes and unit words, and the quantity is quoted as
 * its box shows it, without the blanks around it. A failed read ends the whole attempt, while a
 * rate that is zero or no number only moves on to the next kind.
 */
#include "calculator/result_copy.h"

#include <array>
#include <string_view>

#include "ventilation/airflow.h"

namespace calculator {
namespace {

struct ShownKind {
  Box rateBox;
  Box quantityBox;
  const char* quantityUnit;
  const char* rateUnit;
};

// In the order in which the window tests the kinds.
constexpr std::array<ShownKind, 3> kKinds = {{
    {Box::txtCFMP, Box::txtPEOPLE, "people", "cfm/person"},
    {Box::txtCFMA, Box::txtAREA, "sq.ft.", "cfm/sq.ft."},
    {Box::txtCFMR, Box::txtROOMS, "rooms", "cfm/room"},
}};

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n";
  const auto first = text.find_first_not_of(kBlanks);
  // Text that is empty or all blanks has no first character to cut from; substr would throw on
  // npos.
  if (first == std::string_view::npos) {
    return {};
  }
  // For " 240" the first kept index is 1 and the last is 3, so the length is 3 - 1 + 1 = 3.
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace

std::optional<ResultCopy> ResultCopyFromView(CalculatorView& view) {
  for (const ShownKind& kind : kKinds) {
    const auto rate = view.Text(kind.rateBox);
    if (!rate) {
      return std::nullopt;
    }
    const auto positive = ventilation::IsPositiveRate(*rate);
    if (!positive || !*positive) {
      continue;
    }
    const auto applicationClass = view.SelectedText(List::cboAPP);
    const auto specificApplication = view.SelectedText(List::cboSAP);
    const auto quantity = view.Text(kind.quantityBox);
    const auto result = view.Text(Box::txtOA);
    if (!applicationClass || !specificApplication || !quantity || !result) {
      return std::nullopt;
    }
    const std::string typed = Trimmed(*quantity);
    // An empty quantity box is written as 0, so the line still reads as a full calculation.
    const std::string shownQuantity = typed.empty() ? std::string(1, '0') : typed;
    ResultCopy copy;
    // Set before the loop below, which takes a view of this string.
    copy.result = Trimmed(*result);
    for (const std::string_view part :
         {std::string_view(*applicationClass), std::string_view(" / "),
          std::string_view(*specificApplication), std::string_view(": "),
          std::string_view(shownQuantity), std::string_view(" "),
          std::string_view(kind.quantityUnit), std::string_view(" x "), std::string_view(*rate),
          std::string_view(" "), std::string_view(kind.rateUnit), std::string_view(" = "),
          std::string_view(copy.result), std::string_view(" cfm (ASHRAE 62-89)")}) {
      copy.calculation.append(part);
    }
    return copy;
  }
  return std::nullopt;
}

}  // namespace calculator
