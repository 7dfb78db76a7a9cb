// The layout of a long report on its pages, read from what it places: every row whole on one
// page, a table's heads on each page it spans, a system's heading with its first room, the
// page numbers, and no text under 8 points where a table fits.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <map>
#include <set>

#include "report/page_layout.h"
#include "report/text_measure.h"

namespace {

using report::FontRole;

// Rows whose every word names the row ("r17"), some long enough to wrap in their cells, under
// a system's heading every 25 rows.
report::ReportContent LongTable(int rows) {
  report::ReportContent content{QStringLiteral("Tower"), QStringLiteral("tower.csv"), {}};
  content.blocks.emplace_back(std::in_place_type<report::Paragraph>,
                              report::Paragraph{report::TextStyle::Title, QStringLiteral("Title")});
  report::Table table;
  for (const char* title : {"Head A", "Head B", "Head C", "Head D"}) {
    table.columns.push_back({QString::fromLatin1(title), 0.25, report::Align::Left});
  }
  table.columns.back().align = report::Align::Right;
  for (int i = 0; i < rows; ++i) {
    const QString tag = QStringLiteral("r%1").arg(i);
    if (i % 25 == 0) {
      table.rows.push_back({report::RowStyle::Group, {QStringLiteral("g%1 heading").arg(i)}});
    }
    const int words = i % 9 == 0 ? 14 : 1;
    table.rows.push_back({report::RowStyle::Body,
                          {(tag + QLatin1Char(' ')).repeated(words).trimmed(), tag, tag, tag}});
  }
  content.blocks.emplace_back(std::in_place_type<report::Table>, std::move(table));
  return content;
}

struct LaidOut {
  std::vector<report::PageDrawing> pages;
  double pageHeight = 0;
  double pageWidth = 0;
};

class PageLayout : public ::testing::Test {
 protected:
  PageLayout() : writer_(&buffer_) {
    writer_.setResolution(1200);
    writer_.setPageSize(QPageSize(QPageSize::Letter));
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
  }

  LaidOut LayOut(const report::ReportContent& content) {
    report::TextMeasure measure(&writer_);
    const report::PageFrame frame{QSizeF(writer_.width(), writer_.height()), 1200 / 72.0};
    return {report::LayOut(content, frame, measure), frame.size.height(), frame.size.width()};
  }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
};

TEST_F(PageLayout, RowsWholeOnAPageUnderTheirHeadsAndNumbered) {
  const LaidOut laidOut = LayOut(LongTable(400));
  const auto& pages = laidOut.pages;
  ASSERT_GE(pages.size(), 5u);
  std::map<QString, std::set<std::size_t>> pagesOfRow;
  std::map<QString, std::size_t> pageOfGroup;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    int heads = 0;
    int numbers = 0;
    for (const report::PlacedText& text : pages[page].texts) {
      if (text.text.startsWith(QLatin1Char('r'))) {
        for (const QString& word : text.text.split(QLatin1Char(' '))) {
          EXPECT_EQ(word, text.text.section(QLatin1Char(' '), 0, 0)) << text.text.toStdString();
        }
        pagesOfRow[text.text.section(QLatin1Char(' '), 0, 0)].insert(page);
      }
      if (text.text.startsWith(QLatin1Char('g'))) {
        pageOfGroup[text.text] = page;
      }
      heads += text.text == QStringLiteral("Head A") ? 1 : 0;
      numbers += text.text == QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size());
      // Within the sheet, between the head and the foot.
      EXPECT_GT(text.baseline.y(), 0) << text.text.toStdString();
      EXPECT_LT(text.baseline.y(), laidOut.pageHeight) << text.text.toStdString();
      EXPECT_GE(text.baseline.x(), 0) << text.text.toStdString();
      EXPECT_LT(text.baseline.x(), laidOut.pageWidth) << text.text.toStdString();
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(numbers, 1);
  }
  ASSERT_EQ(pagesOfRow.size(), 400u);
  for (const auto& [row, onPages] : pagesOfRow) {
    EXPECT_EQ(onPages.size(), 1u) << row.toStdString();
  }
  // A system's heading on the page of its first room.
  for (int group = 0; group < 400; group += 25) {
    const QString heading = QStringLiteral("g%1 heading").arg(group);
    SCOPED_TRACE(heading.toStdString());
    ASSERT_EQ(pageOfGroup.count(heading), 1u);
    EXPECT_EQ(pageOfGroup[heading], *pagesOfRow[QStringLiteral("r%1").arg(group)].begin());
  }
}

// None under 8 points but a table's cells set small where its figures would not fit, at 7;
// a table that fits is set at the cells' size.
TEST_F(PageLayout, NoTextUnderEightPoints) {
  for (std::size_t role = 0; role < report::kFontRoles; ++role) {
    const auto face = static_cast<FontRole>(role);
    const bool small = face == FontRole::SmallCell || face == FontRole::SmallCellBold;
    EXPECT_GE(report::PointSize(face), small ? 7.0 : 8.0) << role;
  }
  QBuffer buffer;
  QPdfWriter writer(&buffer);
  report::TextMeasure measure(&writer);
  const report::PageFrame frame{QSizeF(writer.width(), writer.height()),
                                writer.resolution() / 72.0};
  std::set<FontRole> used;
  for (const auto& page : report::LayOut(LongTable(60), frame, measure)) {
    for (const report::PlacedText& text : page.texts) {
      EXPECT_GE(measure.Font(text.role).pointSizeF(), 8.0) << text.text.toStdString();
      used.insert(text.role);
    }
  }
  EXPECT_GE(used.size(), 4u);  // title, cells, their heads, the margins
}

}  // namespace
