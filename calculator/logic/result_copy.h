#pragma once

#include <optional>
#include <string>

#include "calculator/logic/calculator_view.h"

namespace calculator {

// What the result box's copy commands put on the clipboard, built from what the window shows.
struct ResultCopy {
  std::string result;       // "240": the suggested airflow without its leading blank
  std::string calculation;  // "Offices / Office Space: 12 people x 20 cfm/person = 240 cfm ..."
};

// Nothing while no rate is shown, or where the window cannot be read.
std::optional<ResultCopy> ResultCopyFromView(CalculatorView& view);

}  // namespace calculator
