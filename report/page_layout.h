#pragma once

#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

#include "report/report_content.h"
#include "report/text_measure.h"

namespace report {

// A line of text set at its baseline, in device units.
struct PlacedText {
  QPointF baseline;
  FontRole role = FontRole::Body;
  QString text;
};

// A rule, its width in device units.
struct Rule {
  QLineF line;
  double width = 0;
};

// What one page shows.
struct PageDrawing {
  std::vector<PlacedText> texts;
  std::vector<Rule> rules;
};

struct PageFrame {
  QSizeF size;      // the whole sheet, in device units
  double unit = 1;  // device units to a point
};

// The report laid out on pages: paragraphs wrapped to the width, a table's column heads on
// every page it spans, no table row split across pages, a heading kept with what follows; on
// every page a running head with the title and a foot with foot and "Page N of M".
std::vector<PageDrawing> LayOut(const ReportContent& content, const PageFrame& frame,
                                TextMeasure& measure);

}  // namespace report
