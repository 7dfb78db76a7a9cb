#pragma once

#include <QPushButton>

namespace calculator {

// A command button with the two highlight events of a 3-D button kit: highlight-on when the
// pointer enters it, highlight-off when the pointer leaves. It is never a default button, so
// neither Enter nor Escape presses it.
class ThreeDButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ThreeDButton(QWidget* parent = nullptr);

 signals:
  void HighlightOn();
  void HighlightOff();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace calculator
