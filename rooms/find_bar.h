#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace rooms {

// The bar under the rooms that finds a text in their cells and replaces it: what to find, what
// to put instead, whether case counts. The window does the finding; the bar says what is asked.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  QString Text() const;
  QString Replacement() const;
  Qt::CaseSensitivity Case() const;

  // Shows the bar with the focus in the field to find (Ctrl+F) or to replace with (Ctrl+H).
  void StartFind();
  void StartReplace();

 signals:
  void findNext();
  void replaceOne();
  void replaceAll();
  // Escape or the close button: the bar has gone, the focus is to go back to the rooms.
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* find_;
  QLineEdit* replace_;
  QCheckBox* matchCase_;
};

}  // namespace rooms
