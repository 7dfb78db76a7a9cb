#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "calculator/logic/calculator_view.h"

namespace calculator {

enum class ControlKind { Label, List, TextBox, Button };

// Fixed colours, and the system colours that follow the user's colour scheme.
enum class Colour { ButtonText, ButtonFace, WindowBackground, Navy, Yellow, Black };

enum class Alignment { Left, Right };

// The list, box or label of the view operations that a control is, if any.
using ViewControl = std::variant<std::monostate, List, Box, Label>;

// One control of the calculator window as it stands when the window is created. Places and
// sizes are in twips from the top-left corner of the client area. The window makes its
// controls from this table alone.
struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  ViewControl view;
  std::string_view names;  // a label: the control to its right, which it names to screen readers
  int left;
  int top;
  int width;
  int height;
  std::string_view text;
  double points;  // the face is always "Arial"
  bool bold;
  Colour textColour;
  Colour background;
  Alignment alignment;
  bool visible;
  bool enabled;
};

inline constexpr int kClientWidthTwips = 5850;
inline constexpr int kClientHeightTwips = 2130;
inline constexpr std::string_view kFontFace = "Arial";

// The nineteen controls, in tab order.
std::span<const ControlLayout> FormControls();

}  // namespace calculator
