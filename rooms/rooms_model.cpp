/*
 * Shows a RoomSchedule as a table, leaving out rows read as blank or as an earlier total when the
 * schedule is set. shown_ holds the schedule positions of the rows in view, ascending, so a row is
 * found by binary search; the columns are the file's kept fields, then the computed ones. An edit
 * in a cell goes from setData to editRequest_ and changes nothing by itself. SetFields,
 * SetManyFields, InsertRows and RemoveRows change the schedule, tell the views, and at the end
 * send rowChanged or rowsChanged.
 */
#include "rooms/rooms_model.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <variant>

#include "rooms/problem_look.h"
#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/name_match.h"

namespace rooms {
namespace {

// These rows get no place in shown_ when a schedule is set.
bool IsPassedOver(schedule::RowKind kind) {
  return kind == schedule::RowKind::Blank || kind == schedule::RowKind::EarlierTotal;
}

bool IsNotRoom(schedule::RowKind kind) {
  return kind != schedule::RowKind::Room && kind != schedule::RowKind::Bad;
}

// A field of the file in any encoding, as the printed report shows it.
QString FieldText(const std::string& field) {
  return QString::fromStdString(schedule::Utf8Text(field));
}

}  // namespace

RoomsModel::RoomsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps only the pointer, so the schedule must live until another, or null, is set. The column
// count is stored because index() checks against it at each call.
void RoomsModel::SetSchedule(RoomSchedule* schedule) {
  beginResetModel();
  schedule_ = schedule;
  shown_.clear();
  columns_ = 0;
  if (schedule_ != nullptr) {
    const auto& columns = schedule_->Head().columns;
    columns_ = static_cast<int>(columns.kept.size() + columns.Computed().size());
    const auto& rows = schedule_->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!IsPassedOver(rows[i].reading.kind)) {
        shown_.push_back(i);
      }
    }
  }
  endResetModel();
}

// With shown_ at 0, 2 and 3, row 2 is view row 1, while row 1 is hidden: the search stops at 2,
// which is not the row asked for.
std::optional<int> RoomsModel::ViewRowOf(std::size_t row) const {
  const auto found = std::lower_bound(shown_.begin(), shown_.end(), row);
  if (found == shown_.end() || *found != row) {
    return std::nullopt;
  }
  return static_cast<int>(found - shown_.begin());
}

std::optional<int> RoomsModel::ViewColumnOf(std::size_t field) const {
  if (schedule_ == nullptr) {
    return std::nullopt;
  }
  const auto& kept = schedule_->Head().columns.kept;
  const auto found = std::find(kept.begin(), kept.end(), field);
  if (found == kept.end()) {
    return std::nullopt;
  }
  return static_cast<int>(found - kept.begin());
}

// Turns a column of the view into a field of the file. With fields 0, 2 and 5 kept, column 1 is
// field 2 and column 3 is none, being the first computed one. Needs a schedule to be set.
std::optional<std::size_t> RoomsModel::FieldAt(int column) const {
  const auto& kept = schedule_->Head().columns.kept;
  if (column < 0 || static_cast<std::size_t>(column) >= kept.size()) {
    return std::nullopt;
  }
  return kept[static_cast<std::size_t>(column)];
}

QModelIndex RoomsModel::FaultIndex(std::size_t row) const {
  const auto viewRow = ViewRowOf(row);
  if (!viewRow) {
    return {};
  }
  const auto& column = schedule_->Rows()[row].reading.column;
  const auto viewColumn = column ? ViewColumnOf(*column) : std::nullopt;
  // A fault that names no column, or one not kept, points to the first column, where the row's
  // icon stands.
  return index(*viewRow, viewColumn.value_or(0));
}

QModelIndex RoomsModel::index(int row, int column, const QModelIndex& parent) const {
  // The bounds without the two virtual calls QAbstractTableModel makes: the proxy's sort asks
  // for two cells at each of its millions of comparisons (bench/rooms_bench).
  const bool inside = !parent.isValid() && row >= 0 && column >= 0 &&
                      static_cast<std::size_t>(row) < shown_.size() && column < columns_;
  return inside ? createIndex(row, column) : QModelIndex();
}

int RoomsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int RoomsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

// The text of a cell for display and editing alike. A row shorter than the header gives empty text
// for the fields it lacks, and a row that is not a good room has nothing in the computed columns.
std::string RoomsModel::Text(const schedule::ScheduleRow& row, int column) const {
  const schedule::Columns& columns = schedule_->Head().columns;
  const schedule::RowReading& reading = row.reading;
  if (const auto field = FieldAt(column)) {
    // A room's names are written as the table spells them: the window shows what Save writes.
    if (reading.kind == schedule::RowKind::Room && *field == columns.applicationClass) {
      return std::string(reading.room.entry->applicationClass);
    }
    if (reading.kind == schedule::RowKind::Room && *field == columns.specificApplication) {
      return std::string(reading.room.entry->specificApplication);
    }
    return *field < row.row.fields.size() ? schedule::Utf8Text(row.row.fields[*field])
                                          : std::string();
  }
  if (reading.kind != schedule::RowKind::Room) {
    return {};
  }
  // Computed columns are numbered from 0 after the kept ones: with 6 kept, column 7 is computed
  // column 1.
  return schedule::RoomComputedText(reading.room, schedule_->WithSupply(),
                                    static_cast<std::size_t>(column) - columns.kept.size());
}

std::string RoomsModel::CellText(int viewRow, int column) const {
  return Text(schedule_->Rows()[RowAt(viewRow)], column);
}

QVariant RoomsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || schedule_ == nullptr) {
    return {};
  }
  const schedule::ScheduleRow& row = schedule_->Rows()[RowAt(index.row())];
  const schedule::RowKind kind = row.reading.kind;
  const bool bad = kind == schedule::RowKind::Bad;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Editing starts from the very text shown, which setData relies on to tell whether anything
      // changed.
      return QString::fromStdString(Text(row, index.column()));
    case Qt::FontRole:
      if (IsNotRoom(kind)) {
        QFont font;
        font.setItalic(true);
        return font;
      }
      return {};
    case Qt::BackgroundRole:
      if (bad) {
        return QBrush(ProblemBackground());
      }
      return IsNotRoom(kind) ? QVariant(QBrush(NotRoomBackground())) : QVariant();
    case Qt::DecorationRole:
      // One icon for the row, in its first column; the background and the tooltip cover its other
      // cells too.
      return bad && index.column() == 0 ? QVariant(ProblemIcon()) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      return bad ? QVariant(QString::fromStdString(row.reading.message)) : QVariant();
    case Qt::TextAlignmentRole:
      // No field means a computed column, which is set to the right.
      if (!FieldAt(index.column())) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return {};
    default:
      return {};
  }
}

QVariant RoomsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || schedule_ == nullptr) {
    // Fonts, sizes and the like are left to the base class, as is everything while no schedule is
    // set.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (orientation == Qt::Vertical) {
    // The line in the file, as the problems and the command line name rows.
    return LineText(RowAt(section));
  }
  const schedule::ScheduleHead& head = schedule_->Head();
  if (const auto field = FieldAt(section)) {
    return FieldText(head.header.fields[*field]);
  }
  const auto computed = head.columns.Computed();
  const std::string_view name =
      computed[static_cast<std::size_t>(section) - head.columns.kept.size()];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

Qt::ItemFlags RoomsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only the file's own fields can be edited; computed columns follow from them.
  if (index.isValid() && FieldAt(index.column())) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

// Hands the row's whole new set of fields to editRequest_ instead of writing to the schedule. True
// means the edit was passed on or was not needed, not that the row now reads well.
bool RoomsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !editRequest_) {
    return false;
  }
  const auto field = FieldAt(index.column());
  if (!field) {
    return false;
  }
  const QString text = value.toString();
  // Compared with the text shown, not the field stored: a room's name that the table spells
  // differently from the file is no edit when left as shown.
  if (text == data(index, Qt::EditRole).toString()) {
    return true;  // nothing to undo
  }
  const std::size_t row = RowAt(index.row());
  std::vector<std::string> fields = schedule_->Rows()[row].row.fields;
  // A short row is filled up with empty fields: one of 2 fields edited at field 4 becomes 5 long.
  if (fields.size() <= *field) {
    fields.resize(*field + 1);
  }
  fields[*field] = text.toStdString();
  editRequest_(row, std::move(fields));
  return true;
}

QString RoomsModel::LineText(std::size_t row) const {
  const long line = schedule_->Rows()[row].row.line;
  return line > 0 ? QString::number(line) : QStringLiteral("New");
}

QString RoomsModel::RoomText(std::size_t row) const {
  const schedule::ScheduleRow& shown = schedule_->Rows()[row];
  // Any row with a name read is told by it, whatever its kind; the others by their line, or as new
  // when they have none.
  if (!shown.reading.room.name.empty()) {
    return QStringLiteral("room ") + FieldText(shown.reading.room.name);
  }
  return shown.row.line > 0 ? QStringLiteral("line %1").arg(shown.row.line)
                            : QStringLiteral("new room");
}

// Gives the field to correct and the spelling to put there, for a bad row whose fault lies in the
// class or the specific application. Other rows, and names the table has nothing close to, give
// none.
std::optional<std::pair<std::size_t, std::string>> RoomsModel::SuggestionFor(
    std::size_t row) const {
  const schedule::ScheduleRow& shown = schedule_->Rows()[row];
  const schedule::Columns& columns = schedule_->Head().columns;
  if (shown.reading.kind != schedule::RowKind::Bad || !shown.reading.column ||
      (*shown.reading.column != columns.applicationClass &&
       *shown.reading.column != columns.specificApplication)) {
    return std::nullopt;
  }
  const auto& fields = shown.row.fields;
  // A field the row is too short for is looked up as an empty name.
  const auto field = [&fields](std::size_t column) {
    return column < fields.size() ? std::string_view(fields[column]) : std::string_view();
  };
  const schedule::RateLookup& rates =
      schedule_->Rates() ? *schedule_->Rates() : schedule::RateLookup::Table();
  const auto found =
      rates.Find(field(columns.applicationClass), field(columns.specificApplication));
  const auto* error = std::get_if<schedule::NameError>(&found);
  if (error == nullptr || error->suggestion.empty()) {
    return std::nullopt;
  }
  // The name at fault is decided by the lookup, not by the column the reading marked.
  return std::pair{error->aboutClass ? columns.applicationClass : columns.specificApplication,
                   error->suggestion};
}

void RoomsModel::SetManyFields(std::vector<std::pair<std::size_t, std::vector<std::string>>> rows) {
  if (rows.empty()) {
    return;
  }
  // Starts as an empty range, so if none of the rows is shown, last stays below first and the
  // views are told nothing.
  int first = rowCount();
  int last = -1;
  std::vector<std::size_t> changed;
  changed.reserve(rows.size());
  for (const auto& [row, fields] : rows) {
    // Noted now, since rows is moved into the schedule before the signal needs the positions.
    changed.push_back(row);
    if (const auto viewRow = ViewRowOf(row)) {
      first = std::min(first, *viewRow);
      last = std::max(last, *viewRow);
    }
  }
  schedule_->SetManyFields(std::move(rows));
  if (last >= first) {
    // One range over the outermost rows: changes at view rows 7 and 3 redraw 3 to 7, those between
    // included.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
  }
  emit rowsChanged(changed);
}

// Positions are those the rows have once all are in, ascending. Runs go in from the top, so when
// one is reached, the rows before it already stand at their final places. Each row put in is
// shown, a blank one too.
void RoomsModel::InsertRows(std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows) {
  // Runs of positions next to each other, each one insertion for the views.
  std::size_t start = 0;
  while (start < rows.size()) {
    std::size_t end = start + 1;
    // Positions 4, 5 and 9 make two runs, 4 to 5 and 9 alone.
    while (end < rows.size() && rows[end].first == rows[end - 1].first + 1) {
      ++end;
    }
    const std::size_t at = rows[start].first;
    const std::size_t count = end - start;
    // The first shown row at or after the position; hidden rows just before it don't matter.
    const int viewRow =
        static_cast<int>(std::lower_bound(shown_.begin(), shown_.end(), at) - shown_.begin());
    // Qt wants this before the model changes: the schedule and shown_ both change between here and
    // endInsertRows.
    beginInsertRows({}, viewRow, viewRow + static_cast<int>(count) - 1);
    std::vector<std::pair<std::size_t, schedule::ScheduleRow>> run(
        std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(start)),
        std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)));
    schedule_->InsertRows(std::move(run));
    // With shown_ at 0, 2 and 3 and two rows put in at 2, the view row is 1; the entries from
    // there become 4 and 5, then 2 and 3 go in before them, giving 0, 2, 3, 4, 5.
    for (auto shown = shown_.begin() + viewRow; shown != shown_.end(); ++shown) {
      *shown += count;
    }
    std::vector<std::size_t> added(count);
    std::iota(added.begin(), added.end(), at);
    shown_.insert(shown_.begin() + viewRow, added.begin(), added.end());
    endInsertRows();
    start = end;
  }
  // Sent once, after the last run, with an empty list where SetManyFields names its rows.
  emit rowsChanged({});
}

// Positions must ascend and each must be a shown row, since its view row is used without a check.
// The rows come back in the same ascending order.
std::vector<schedule::ScheduleRow> RoomsModel::RemoveRows(
    const std::vector<std::size_t>& positions) {
  std::vector<schedule::ScheduleRow> removed;
  // Runs of rows next to each other in the table, the last first: each one removal for the
  // views, and the positions of those before it stay as they were.
  std::size_t end = positions.size();
  while (end > 0) {
    std::size_t start = end - 1;
    const int lastRow = *ViewRowOf(positions[start]);
    int firstRow = lastRow;
    // Neighbours in the view, not in the schedule: with row 2 hidden, rows 1 and 3 are one run.
    while (start > 0 && ViewRowOf(positions[start - 1]) == firstRow - 1) {
      --start;
      --firstRow;
    }
    beginRemoveRows({}, firstRow, lastRow);
    const std::vector<std::size_t> run(positions.begin() + static_cast<std::ptrdiff_t>(start),
                                       positions.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<schedule::ScheduleRow> gone = schedule_->RemoveRows(run);
    // With shown_ at 0, 1, 3 and 4 and rows 1 and 3 taken out, this leaves 0 and 4; the 4 then
    // drops by two to 2, its new position in the schedule.
    shown_.erase(shown_.begin() + firstRow, shown_.begin() + lastRow + 1);
    // Every shown row past the run stood past all of it: it moves down by the whole run; a
    // hidden row between the run's rows does not matter, as it is not shown.
    for (auto shown = shown_.begin() + firstRow; shown != shown_.end(); ++shown) {
      *shown -= run.size();
    }
    endRemoveRows();
    // Runs are taken from the end, so each goes in front of those already gathered.
    removed.insert(removed.begin(), std::make_move_iterator(gone.begin()),
                   std::make_move_iterator(gone.end()));
    end = start;
  }
  emit rowsChanged({});
  return removed;
}

// The row keeps its place in shown_ whatever it now reads as, so one emptied by an edit does not
// vanish from the table.
void RoomsModel::SetFields(std::size_t row, std::vector<std::string> fields) {
  schedule_->SetFields(row, std::move(fields));
  if (const auto viewRow = ViewRowOf(row)) {
    // Only the cells: the row's header, its line in the file, never changes, and telling the
    // header so has it measure a thousand rows again (the median edit at 100,000 rooms took
    // 1.07 ms with it, 0.41 ms without: bench/rooms_bench).
    emit dataChanged(index(*viewRow, 0), index(*viewRow, columnCount() - 1));
  }
  // Sent for a hidden row too, as the schedule's figures may have changed all the same.
  emit rowChanged(row);
}

}  // namespace rooms
