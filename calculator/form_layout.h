#pragma once

#include <span>
#include <string_view>

namespace calculator {

enum class ControlKind { Label, List, TextBox, Button };

// Fixed colours, and the system colours that follow the user's colour scheme.
enum class Colour { ButtonText, ButtonFace, WindowBackground, Navy, Yellow, Black };

enum class Alignment { Left, Right };

// One control of the calculator window as it stands when the window is created. Places and
// sizes are in twips from the top-left corner of the client area.
struct ControlLayout {
  std::string_view name;
  ControlKind kind;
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
