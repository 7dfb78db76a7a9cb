#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "calculator/window/form_layout.h"

class QWidget;

namespace calculator {

// A colour of the layout table: fixed colours as they are, system colours from the matching
// role of the current style's palette.
QColor ColourOf(Colour colour, const QPalette& system);

QFont FontOf(double points, bool bold);

// Places a control and gives it its text, font, colours, alignment, visibility and enabled
// state as the layout table has them when the window is created.
void ApplyControlLayout(QWidget& control, const ControlLayout& layout, double dotsPerInch);

// The Close button's two looks: highlighted is bold with navy text, normal regular with black.
void SetButtonHighlight(QWidget& button, bool highlighted);

}  // namespace calculator
