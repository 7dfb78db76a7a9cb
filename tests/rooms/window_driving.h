#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include "rooms/rooms_window.h"

namespace rooms::testing {

// Answers the next message box that opens, as a person would, and keeps what it said.
class BoxAnswer {
 public:
  explicit BoxAnswer(QMessageBox::StandardButton button) : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->button(button) == nullptr) {
        return;  // not yet, or a box for another answer
      }
      timer_->stop();
      text_ = box->text();
      informative_ = box->informativeText();
      box->button(button)->click();
    });
    timer_->start();
  }

  bool Answered() const { return !timer_->isActive(); }
  const QString& Text() const { return text_; }
  const QString& Informative() const { return informative_; }

 private:
  std::unique_ptr<QTimer> timer_;
  QString text_;
  QString informative_;
};

// Opens the file and waits for its reading to end; false when nothing was read (the user
// stayed with unsaved changes) or the reading did not end.
inline bool OpenAndWait(RoomsWindow& window, const QString& path) {
  QSignalSpy finished(&window, &RoomsWindow::loadFinished);
  return window.Open(path) && (!finished.isEmpty() || finished.wait(20000));
}

// Types a text into a cell of the table as a person does: F2, the old text replaced, Enter (a
// second Enter where the first only closed the completer's list).
inline void TypeInCell(QAbstractItemView& view, const QModelIndex& cell, const QString& text) {
  view.setFocus();
  view.setCurrentIndex(cell);
  QTest::keyClick(&view, Qt::Key_F2);
  QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor == nullptr) {
    QWidget* focus = QApplication::focusWidget();
    qFatal("no editor opened on the cell (the focus in %s %s, the view's state %d)",
           focus != nullptr ? focus->metaObject()->className() : "nothing",
           focus != nullptr ? qPrintable(focus->objectName()) : "",
           static_cast<int>(view.property("state").toInt()));
  }
  editor->selectAll();
  QTest::keyClicks(editor, text);
  if (editor->completer() != nullptr && editor->completer()->popup()->isVisible()) {
    QTest::keyClick(editor->completer()->popup(), Qt::Key_Escape);
  }
  if (editor != nullptr) {
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // The delegate commits and closes the editor a turn of the event loop after the Enter.
  QCoreApplication::processEvents();
}

// What the command line writes for a file, and its messages.
struct CommandLineRun {
  QByteArray output;
  QString messages;
  int status = -1;
};

inline CommandLineRun RunCommandLine(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(VENTORIX_SCHEDULE), arguments);
  process.waitForFinished(60000);
  return {process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()),
          process.exitCode()};
}

// The rows of a comma-separated output without quoted fields, whatever its line ends.
inline QList<QStringList> RowsOf(const QByteArray& csv) {
  QList<QStringList> rows;
  const QString text = QString::fromUtf8(csv).remove(QLatin1Char('\r'));
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    rows.push_back(line.split(QLatin1Char(',')));
  }
  return rows;
}

// A table's cells as shown, the header first where withHeader.
inline QList<QStringList> TableOf(const QAbstractItemModel& model, bool withHeader) {
  QList<QStringList> rows;
  if (withHeader) {
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column) {
      header.push_back(model.headerData(column, Qt::Horizontal).toString());
    }
    rows.push_back(header);
  }
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells.push_back(model.index(row, column).data().toString());
    }
    rows.push_back(cells);
  }
  return rows;
}

// The view's column whose header reads name.
inline int ColumnNamed(const QAbstractItemModel& model, const QString& name) {
  for (int column = 0; column < model.columnCount(); ++column) {
    if (model.headerData(column, Qt::Horizontal).toString() == name) {
      return column;
    }
  }
  qFatal("no column %s", qPrintable(name));
}

}  // namespace rooms::testing
