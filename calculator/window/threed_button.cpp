/*
 * Emits a signal on pointer entry and exit, each after QPushButton's own handling, so connected
 * slots restyle the button last.
 */
#include "calculator/window/threed_button.h"

namespace calculator {

ThreeDButton::ThreeDButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

void ThreeDButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  emit HighlightOn();
}

void ThreeDButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  emit HighlightOff();
}

}  // namespace calculator
