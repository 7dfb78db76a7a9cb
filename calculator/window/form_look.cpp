#include "calculator/window/form_look.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "calculator/logic/twips.h"

namespace calculator {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

// Sets the role in every colour group. The rate boxes stay disabled for the whole run and still
// show the rate, so their disabled look keeps the set colours and stays readable.
void SetEveryGroup(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::All, role, colour);
}

void ApplyColours(QWidget& control, const ControlLayout& layout) {
  QPalette palette = control.palette();
  const QColor text = ColourOf(layout.textColour, palette);
  const QColor background = ColourOf(layout.background, palette);
  switch (layout.kind) {
    case ControlKind::Label:
      SetEveryGroup(palette, QPalette::WindowText, text);
      SetEveryGroup(palette, QPalette::Window, background);
      control.setAutoFillBackground(true);
      break;
    case ControlKind::TextBox:
      SetEveryGroup(palette, QPalette::Text, text);
      SetEveryGroup(palette, QPalette::Base, background);
      break;
    case ControlKind::List:
      // A closed pick-only list is drawn like a button face; its open list uses Base and Text.
      SetEveryGroup(palette, QPalette::ButtonText, text);
      SetEveryGroup(palette, QPalette::Text, text);
      SetEveryGroup(palette, QPalette::Button, background);
      SetEveryGroup(palette, QPalette::Base, background);
      break;
    case ControlKind::Button:
      SetEveryGroup(palette, QPalette::ButtonText, text);
      SetEveryGroup(palette, QPalette::Button, background);
      break;
  }
  control.setPalette(palette);
}

void ApplyText(QWidget& control, const ControlLayout& layout) {
  const QString text = QString::fromUtf8(layout.text);
  const Qt::Alignment alignment = layout.alignment == Alignment::Right
                                      ? Qt::AlignRight | Qt::AlignTop
                                      : Qt::AlignLeft | Qt::AlignTop;
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    label->setText(text);
    label->setAlignment(alignment);
  } else if (auto* box = qobject_cast<QLineEdit*>(&control)) {
    box->setText(text);
    box->setAlignment((alignment & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    button->setText(text);
  }
}

}  // namespace

QColor ColourOf(Colour colour, const QPalette& system) {
  switch (colour) {
    case Colour::ButtonText:
      return system.color(QPalette::Active, QPalette::ButtonText);
    case Colour::ButtonFace:
      return system.color(QPalette::Active, QPalette::Button);
    case Colour::WindowBackground:
      return system.color(QPalette::Active, QPalette::Base);
    case Colour::Navy:
      return kNavy;
    case Colour::Yellow:
      return kYellow;
    case Colour::Black:
      return kBlack;
  }
  return kBlack;
}

QFont FontOf(double points, bool bold) {
  QFont font(QString::fromUtf8(kFontFace));
  font.setStyleHint(QFont::SansSerif);  // where "Arial" is missing, a sans face of its kind
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

void ApplyControlLayout(QWidget& control, const ControlLayout& layout, double dotsPerInch) {
  const int left = PixelsFromTwips(layout.left, dotsPerInch);
  const int top = PixelsFromTwips(layout.top, dotsPerInch);
  const int right = PixelsFromTwips(layout.left + layout.width, dotsPerInch);
  const int bottom = PixelsFromTwips(layout.top + layout.height, dotsPerInch);
  control.setGeometry(left, top, right - left, bottom - top);
  // Most controls inherit the window's font; setting it again would make a list build its
  // popup at once, which costs more than all the rest of the window's start.
  const QFont font = FontOf(layout.points, layout.bold);
  if (control.font() != font) {
    control.setFont(font);
  }
  ApplyColours(control, layout);
  ApplyText(control, layout);
  control.setEnabled(layout.enabled);
  control.setVisible(layout.visible);
}

void SetButtonHighlight(QWidget& button, bool highlighted) {
  QFont font = button.font();
  font.setWeight(highlighted ? QFont::Bold : QFont::Normal);
  button.setFont(font);
  QPalette palette = button.palette();
  SetEveryGroup(palette, QPalette::ButtonText, highlighted ? kNavy : kBlack);
  button.setPalette(palette);
}

}  // namespace calculator
