#pragma once

#include <QComboBox>
#include <QPalette>

namespace calculator {

// A drop-down list whose entries can only be picked. The longest class names are wider than the
// closed box, so it ends a name that does not fit with an ellipsis rather than cutting it off,
// and opens wide enough to show every entry whole. It takes the mouse wheel only while it has
// the focus: a scroll meant for the window, passing over it, would otherwise pick another
// application and change the rate without a word.
class PickList : public QComboBox {
  Q_OBJECT

 public:
  explicit PickList(QWidget* parent = nullptr);

  void showPopup() override;

  // The style keeps what it has drawn by the palette's identity. Lists that paint with one
  // palette object, while it equals their own, draw from one entry of its cache.
  void SharePalette(const QPalette& palette);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPalette shared_;
};

}  // namespace calculator
