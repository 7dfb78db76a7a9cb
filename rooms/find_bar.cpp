/*
 * Lays out a row of find and replace controls and turns clicks and keys into signals. A receiver
 * of findNext, replaceOne or replaceAll reads the request back through Text, Replacement and Case,
 * which give the state of the controls at that moment. The bar starts hidden; StartFind and
 * StartReplace show it, and Escape or the Close button hides it and emits closed.
 */
#include "rooms/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rooms {
namespace {

// The field is made without a parent; adding it to the bar's layout makes the bar its owner.
QLineEdit* Field(const QString& name, const QString& accessibleName) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setAccessibleName(accessibleName);
  field->setClearButtonEnabled(true);
  return field;
}

}  // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      find_(Field(QStringLiteral("find"), QStringLiteral("Find"))),
      replace_(Field(QStringLiteral("replaceWith"), QStringLiteral("Replace with"))),
      matchCase_(new QCheckBox(QStringLiteral("Match &case"))) {
  setObjectName(QStringLiteral("findBar"));
  matchCase_->setObjectName(QStringLiteral("matchCase"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* findLabel = new QLabel(QStringLiteral("F&ind:"));
  findLabel->setBuddy(find_);
  auto* replaceLabel = new QLabel(QStringLiteral("Replace &with:"));
  replaceLabel->setBuddy(replace_);
  const auto button = [this](const QString& text, const QString& name, void (FindBar::*signal)()) {
    auto* pushed = new QPushButton(text);
    pushed->setObjectName(name);
    // In a dialog, an auto-default button could be pressed by Enter, which here belongs to the two
    // fields.
    pushed->setAutoDefault(false);
    connect(pushed, &QPushButton::clicked, this, signal);
    return pushed;
  };
  layout->addWidget(findLabel);
  layout->addWidget(find_, 2);
  layout->addWidget(
      button(QStringLiteral("&Next"), QStringLiteral("findNext"), &FindBar::findNext));
  layout->addWidget(matchCase_);
  layout->addWidget(replaceLabel);
  layout->addWidget(replace_, 2);
  layout->addWidget(
      button(QStringLiteral("R&eplace"), QStringLiteral("replace"), &FindBar::replaceOne));
  layout->addWidget(
      button(QStringLiteral("Replace A&ll"), QStringLiteral("replaceAll"), &FindBar::replaceAll));
  QPushButton* close =
      button(QStringLiteral("Close"), QStringLiteral("closeFind"), &FindBar::closed);
  // Hiding takes a second connection, as the one made by the lambda only emits closed.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  layout->addWidget(close);
  // Enter finds in the one field and replaces in the other, as find bars do.
  connect(find_, &QLineEdit::returnPressed, this, &FindBar::findNext);
  connect(replace_, &QLineEdit::returnPressed, this, &FindBar::replaceOne);
  setVisible(false);
}

QString FindBar::Text() const {
  return find_->text();
}

QString FindBar::Replacement() const {
  return replace_->text();
}

Qt::CaseSensitivity FindBar::Case() const {
  return matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void FindBar::StartFind() {
  setVisible(true);
  find_->setFocus(Qt::ShortcutFocusReason);
  find_->selectAll();
}

void FindBar::StartReplace() {
  setVisible(true);
  // With nothing to find yet, the find field has to be filled first; once it has text, the focus
  // goes to the replacement.
  QLineEdit* field = find_->text().isEmpty() ? find_ : replace_;
  field->setFocus(Qt::ShortcutFocusReason);
  field->selectAll();
}

void FindBar::keyPressEvent(QKeyEvent* event) {
  // Escape pressed in a child arrives here when the child leaves it unhandled; other keys go on to
  // QWidget.
  if (event->key() == Qt::Key_Escape) {
    hide();
    emit closed();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace rooms
