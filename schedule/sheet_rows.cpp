/*
 * Turns the element events of a worksheet into schedule rows, and those of a shared strings part
 * into a table of texts. Start and End keep flags of where in the sheet the parser stands, and
 * Text adds to a buffer only while capture_ names one. A cell is settled at its end tag, when its
 * type, formula and value are all known, and a row is handed on at its own. Cells look shared
 * strings up as they end, so the table must be filled before the sheet is read.
 */
#include "schedule/sheet_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "schedule/cell_text.h"

namespace schedule {
namespace {

constexpr std::string_view kDamaged = "the workbook is damaged: ";

// The whole text must be the number: an empty text, "12a", a leading space or an overflow gives
// nothing. A signed type still lets negatives through, so callers check the range.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// The column of a cell reference such as "AB12", from 0; nothing where it starts with no
// letter or names a column past the last.
std::optional<std::size_t> ColumnOf(std::string_view reference) {
  std::size_t column = 0;
  std::size_t letters = 0;
  for (const char c : reference) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') {
      break;
    }
    // Letters are digits of base 26 running from 1 to 26: in "AB12", A gives 1, B gives 1 * 26 + 2
    // = 28, and the column from 0 is 27. Stopping at a fourth letter keeps the sum from
    // overflowing; the last column, "XFD", comes to 16384.
    column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
    if (++letters > 3) {
      return std::nullopt;
    }
  }
  if (letters == 0 || column > SheetRows::kMaxColumns) {
    return std::nullopt;
  }
  return column - 1;
}

// An ISO 8601 date of a cell of type "d", as YYYY-MM-DD.
std::string IsoDateText(const std::string& stored) {
  // Only the length and the two dashes are checked, so "2024-03-05T00:00:00" gives "2024-03-05"
  // and a text of another shape stays as stored.
  const bool dated = stored.size() >= 10 && stored[4] == '-' && stored[7] == '-';
  return dated ? stored.substr(0, 10) : stored;
}

}  // namespace

void SharedStrings::Add(std::string_view text) {
  text_.append(text);
  ends_.push_back(text_.size());
}

// String i runs from the end of the one before it to its own end: "ab", "" and "c" have the ends
// 2, 2 and 3, so string 1 is empty. The view points into text_, and a later Add may invalidate it.
std::optional<std::string_view> SharedStrings::At(std::size_t index) const {
  if (index >= ends_.size()) {
    return std::nullopt;
  }
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(begin, ends_[index] - begin);
}

// Needs Attach to have been called, since stream_ is null until then.
void SheetRows::Fault(std::string message) {
  stream_->Stop(std::string(kDamaged) + std::move(message) +
                ": save it again from the spreadsheet program");
}

void SheetRows::Start(std::string_view name, const char** attributes) {
  if (name == "sheetData") {
    inSheetData_ = true;
  } else if (!inSheetData_) {
    return;
  } else if (name == "row") {
    StartRow(attributes);
  } else if (name == "c" && inRow_) {
    StartCell(attributes);
  } else if (!inCell_) {
    return;
  } else if (name == "v") {
    // Noted even if no text follows, so that EndCell can tell an empty value from a missing one.
    valueSeen_ = true;
    capture_ = Capture::Value;
  } else if (name == "f") {
    // capture_ stays as it is, so the formula's own text is not gathered.
    formula_ = true;
  } else if (name == "is") {
    inlineSeen_ = true;
    inInline_ = true;
  } else if (name == "rPh") {
    ++phonetic_;
  } else if (name == "t" && inInline_ && phonetic_ == 0) {
    capture_ = Capture::Inline;
  }
}

void SheetRows::End(std::string_view name) {
  if (name == "sheetData") {
    inSheetData_ = false;
  } else if (!inSheetData_) {
    return;
  } else if (name == "row" && inRow_) {
    inRow_ = false;
    auto& fields = row_.row.fields;
    while (!fields.empty() && fields.back().empty()) {
      fields.pop_back();
    }
    HandOn();
  } else if (name == "c" && inCell_) {
    EndCell();
  } else if (name == "v" || name == "t") {
    capture_ = Capture::None;
  } else if (name == "is") {
    inInline_ = false;
  } else if (name == "rPh" && phonetic_ > 0) {
    --phonetic_;
  }
}

void SheetRows::Text(std::string_view text) {
  if (capture_ == Capture::Value) {
    // The parser may hand on one text in several pieces, so each is appended.
    value_.append(text);
  } else if (capture_ == Capture::Inline) {
    inline_.append(text);
  }
}

void SheetRows::StartRow(const char** attributes) {
  long number = lastRow_ + 1;
  if (const char* reference = AttributeOf(attributes, "r")) {
    const auto read = WholeNumber<long>(reference);
    if (!read || *read < 1 || *read > kMaxRows) {
      return Fault("a row is numbered '" + std::string(reference) + "'");
    }
    number = *read;
  }
  if (number > kMaxRows) {
    return Fault("the sheet has rows past row " + std::to_string(kMaxRows));
  }
  // A repeated row number is refused as well as a lower one.
  if (number <= lastRow_) {
    return Fault("row " + std::to_string(number) + " comes after row " + std::to_string(lastRow_));
  }
  // The rows in between hold nothing: blank lines of the schedule.
  row_.row.fields.clear();
  row_.unsavedFormulas.clear();
  for (long blank = lastRow_ + 1; blank < number; ++blank) {
    row_.row.line = blank;
    HandOn();
  }
  // Handing on blank rows may have padded the fields to width_; the new row starts from none.
  row_.row.fields.clear();
  row_.row.line = number;
  lastRow_ = number;
  lastColumn_.reset();
  inRow_ = true;
}

// Padding only adds fields: a row longer than width_ keeps them all. The same row_ is refilled for
// the next row, so a receiver must copy what it wants to keep.
void SheetRows::HandOn() {
  if (row_.row.fields.size() < width_) {
    row_.row.fields.resize(width_);
  }
  onRow_(row_);
}

void SheetRows::StartCell(const char** attributes) {
  if (const char* reference = AttributeOf(attributes, "r")) {
    const auto column = ColumnOf(reference);
    if (!column) {
      return Fault("a cell of row " + std::to_string(lastRow_) + " is at '" +
                   std::string(reference) + "'");
    }
    column_ = *column;
  } else {
    // After a cell in column 3 this gives 4, and the first cell of a row gets 0, since StartRow
    // resets lastColumn_.
    column_ = lastColumn_ ? *lastColumn_ + 1 : 0;
    if (column_ >= kMaxColumns) {
      return Fault("row " + std::to_string(lastRow_) + " has cells past the last column");
    }
  }
  lastColumn_ = column_;
  const char* type = AttributeOf(attributes, "t");
  type_ = type != nullptr ? type : "n";
  const char* format = AttributeOf(attributes, "s");
  format_ = format != nullptr ? WholeNumber<std::size_t>(format).value_or(0) : 0;
  formula_ = valueSeen_ = inlineSeen_ = inInline_ = false;
  phonetic_ = 0;
  capture_ = Capture::None;
  value_.clear();
  inline_.clear();
  inCell_ = true;
}

std::optional<std::string> SheetRows::CellText() {
  if (type_ == "s") {
    const auto index = WholeNumber<std::size_t>(value_);
    const auto text = index ? strings_.At(*index) : std::nullopt;
    if (!text) {
      Fault("a cell of row " + std::to_string(lastRow_) + " names shared string '" + value_ +
            "' of " + std::to_string(strings_.Size()));
      return std::nullopt;
    }
    // SharedStringsReader unescaped the text before adding it, so it is not unescaped a second
    // time here.
    return std::string(*text);
  }
  if (type_ == "inlineStr") {
    return Unescaped(inlineSeen_ ? inline_ : value_);
  }
  if (type_ == "str") {
    return Unescaped(value_);
  }
  if (type_ == "b") {
    return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
  }
  if (type_ == "d") {
    return IsoDateText(value_);
  }
  // An empty value must leave here: strtod would read it as 0 with nothing left over, and a cell
  // with a date format would be taken for day 0.
  if (type_ == "e" || value_.empty()) {
    return value_;
  }
  if (formats_.IsDate(format_)) {
    char* end = nullptr;
    const double serial = std::strtod(value_.c_str(), &end);
    // A value that is not wholly a number, or that DateText gives no date for, falls through and
    // is read as a plain number.
    if (*end == '\0') {
      if (auto date = DateText(serial, formats_.date1904)) {
        return date;
      }
    }
  }
  return NumberText(value_).value_or(value_);
}

// Whether CellText would give text, without making it.
bool SheetRows::HasText() {
  // The same lookup and fault as in CellText, so a survey also stops at a shared string number
  // that names nothing.
  if (type_ == "s") {
    const auto index = WholeNumber<std::size_t>(value_);
    const auto text = index ? strings_.At(*index) : std::nullopt;
    if (!text) {
      Fault("a cell of row " + std::to_string(lastRow_) + " names shared string '" + value_ +
            "' of " + std::to_string(strings_.Size()));
      return false;
    }
    return !text->empty();
  }
  return !(type_ == "inlineStr" && inlineSeen_ ? inline_ : value_).empty();
}

void SheetRows::EndCell() {
  inCell_ = false;
  // A formula a program wrote without working it out: no value, or an empty one where a
  // number belongs (a text result may be empty).
  const bool numeric = type_ == "n" || type_ == "s" || type_ == "b" || type_ == "d";
  if (formula_ && (!valueSeen_ || (numeric && value_.empty())) && !inlineSeen_) {
    // Recorded before the survey branch, so a survey lists these columns too; they do not count
    // towards columnsUsed_.
    row_.unsavedFormulas.push_back(column_);
    return;
  }
  if (survey_) {
    if (HasText()) {
      columnsUsed_ = std::max(columnsUsed_, column_ + 1);
    }
    return;
  }
  auto text = CellText();
  if (!text || text->empty()) {
    return;
  }
  columnsUsed_ = std::max(columnsUsed_, column_ + 1);
  auto& fields = row_.row.fields;
  // Columns skipped over become empty fields: texts in columns 0 and 3 alone give four fields,
  // with 1 and 2 empty.
  if (column_ >= fields.size()) {
    fields.resize(column_ + 1);
  }
  fields[column_] = std::move(*text);
}

void SharedStringsReader::Start(std::string_view name, const char** /*attributes*/) {
  if (name == "si") {
    inItem_ = true;
    // Cleared for each item and not for each "t", so the runs "Room " and "106" join as "Room
    // 106".
    text_.clear();
  } else if (name == "rPh") {
    ++phonetic_;
  } else if (name == "t" && inItem_ && phonetic_ == 0) {
    inText_ = true;
  }
}

void SharedStringsReader::End(std::string_view name) {
  if (name == "si" && inItem_) {
    inItem_ = false;
    // An item without text is added too, as an empty string; leaving it out would shift the number
    // of every string after it.
    strings_.Add(Unescaped(text_));
  } else if (name == "rPh" && phonetic_ > 0) {
    --phonetic_;
  } else if (name == "t") {
    inText_ = false;
  }
}

void SharedStringsReader::Text(std::string_view text) {
  if (inText_) {
    text_.append(text);
  }
}

}  // namespace schedule
