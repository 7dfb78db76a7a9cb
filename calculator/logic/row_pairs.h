#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/logic/calculator_view.h"
#include "ventilation/rate_table.h"

namespace calculator {

// The controls that show one rate kind: the quantity row, and the rate row below it.
struct RowPair {
  Label quantityLabel;
  Box quantityBox;
  Label rateLabel;
  Box rateBox;
  ventilation::RateKind kind;
};

// In the order of the rate kinds, which is the order in which the window tests them.
inline constexpr std::array<RowPair, 3> kRowPairs = {{
    {Label::lblPEOPLE, Box::txtPEOPLE, Label::lblCFMP, Box::txtCFMP,
     ventilation::RateKind::PerPerson},
    {Label::lblAREA, Box::txtAREA, Label::lblCFMA, Box::txtCFMA, ventilation::RateKind::PerArea},
    {Label::lblROOMS, Box::txtROOMS, Label::lblCFMR, Box::txtCFMR, ventilation::RateKind::PerRoom},
}};

const RowPair& RowPairOf(ventilation::RateKind kind);

// What a rate box that can't be read means to the search: the end of it, or one box less.
enum class UnreadRate { EndsTheSearch, IsPassedOver };

struct RatedRowPair {
  const RowPair& pair;
  std::string rate;  // the text of its rate box
};

// The first row pair whose rate box holds a rate above zero; nothing when there is none, or
// when a rate box can't be read and that ends the search.
std::optional<RatedRowPair> FirstRatedRowPair(CalculatorView& view, UnreadRate unread);

}  // namespace calculator
