#pragma once

#include <QComboBox>

namespace calculator {

// A drop-down list whose entries can only be picked. The longest class names are wider than the
// closed box, so it ends a name that does not fit with an ellipsis rather than cutting it off,
// and opens wide enough to show every entry whole.
class PickList : public QComboBox {
  Q_OBJECT

 public:
  explicit PickList(QWidget* parent = nullptr);

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace calculator
