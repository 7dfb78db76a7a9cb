#pragma once

#include <QString>

#include <variant>
#include <vector>

#include "report/report_options.h"
#include "schedule/schedule_document.h"

// What the printed report says, in order, before it is laid out on pages.
namespace report {

enum class Align { Left, Right };

struct Column {
  QString title;
  double share = 0;  // of the width of the text
  Align align = Align::Left;
};

enum class RowStyle {
  Body,
  Group,     // a system's heading: its first cell across the whole table
  Subtotal,  // a system's subtotal
  Total,
};

struct TableRow {
  RowStyle style = RowStyle::Body;
  std::vector<QString> cells;
};

struct Table {
  std::vector<Column> columns;
  std::vector<TableRow> rows;
};

enum class TextStyle { Title, Heading, Body };

struct Paragraph {
  TextStyle style = TextStyle::Body;
  QString text;
};

// Lines to sign on under their heading, and a box beside them for the engineer's seal, kept
// together on one page.
struct SignOff {
  QString heading;
  std::vector<QString> labels;
  QString seal;  // the box's label
};

using Block = std::variant<Paragraph, Table, SignOff>;

struct ReportContent {
  QString title;  // the project's first title line, or the schedule's file name
  QString foot;   // what each page's foot says beside its number
  std::vector<Block> blocks;
};

// The report of a schedule whose rooms are all good: the project block, the basis, the systems
// and their worked equations (where the schedule has a System or supply column), the rooms by
// system with subtotals and the building's total, the notes, and the sign-off.
ReportContent ReportContentOf(const schedule::ScheduleDocument& document,
                              const ReportOptions& options);

}  // namespace report
