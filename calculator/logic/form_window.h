#pragma once

#include <string>
#include <string_view>

namespace calculator {

// What loading and unloading need of a window beyond its controls: its name, its position in
// twips (the outer frame's top-left corner on the screen, 1440 twips to the inch), its state and
// its caption.
class FormWindow {
 public:
  virtual ~FormWindow() = default;

  virtual std::string Name() const = 0;
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual void SetLeft(float twips) = 0;
  virtual void SetTop(float twips) = 0;
  virtual bool IsMinimized() const = 0;
  // Whether any part of the title bar lies on a screen, so that the window can be reached.
  virtual bool TitleBarOnScreen() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
};

}  // namespace calculator
