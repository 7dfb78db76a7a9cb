/*
 * A push button that paints itself with an adjusted palette and signals when the pointer enters
 * and leaves, so that its owner can change the look.
 */
#include "calculator/threed_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "calculator/form_look.h"

namespace calculator {

ThreeDButton::ThreeDButton(QWidget* parent) : QPushButton(parent) {
  // In a dialog, an auto-default button can be pressed by Enter typed in another control.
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

void ThreeDButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.palette = AsSeenBefore(option.palette);
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace calculator
