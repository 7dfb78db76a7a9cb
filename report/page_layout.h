#pragma once

#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <functional>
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

// Takes each page of a report as it is laid out, in order.
using PageSink = std::function<void(const PageDrawing& page)>;

// The same layout handed to sink page by page, so that only one page is held at a time; pages
// is the number the feet give ("Page N of pages"). The number of pages laid out.
std::size_t LayOut(const ReportContent& content, const PageFrame& frame, TextMeasure& measure,
                   std::size_t pages, const PageSink& sink);

// The number of pages the report takes, laid out once without keeping them.
std::size_t CountPages(const ReportContent& content, const PageFrame& frame, TextMeasure& measure);

}  // namespace report
