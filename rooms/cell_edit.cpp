/*
 * Undoable edits of the rooms, each applied through a model held by reference, which must outlive
 * the command. Constructing one changes nothing: QUndoStack calls redo on push, and undo and redo
 * then alternate. Field edits keep both versions of a row, while insertions and removals pass the
 * rows themselves to and from the model.
 */
#include "rooms/cell_edit.h"

#include "rooms/rooms_model.h"

namespace rooms {

CellEdit::CellEdit(RoomsModel& model, std::size_t row, std::vector<std::string> before,
                   std::vector<std::string> after)
    : model_(model), row_(row), before_(std::move(before)), after_(std::move(after)) {
  const long line = model.Schedule()->Rows()[row].row.line;
  setText(line > 0 ? QStringLiteral("Edit Line %1").arg(line) : QStringLiteral("Edit New Room"));
}

void CellEdit::redo() {
  model_.SetFields(row_, after_);
}

void CellEdit::undo() {
  model_.SetFields(row_, before_);
}

}  // namespace rooms

namespace rooms {

RowsInsert::RowsInsert(RoomsModel& model,
                       std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows,
                       const QString& text)
    : model_(model) {
  setText(text);
  for (auto& [position, row] : rows) {
    positions_.push_back(position);
    rows_.push_back(std::move(row));
  }
}

void RowsInsert::redo() {
  std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows;
  rows.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows.emplace_back(positions_[i], std::move(rows_[i]));
  }
  // The rows now belong to the model and only positions_ stays, which is what undo needs to fetch
  // them back.
  rows_.clear();
  model_.InsertRows(std::move(rows));
}

void RowsInsert::undo() {
  rows_ = model_.RemoveRows(positions_);
}

RowsRemove::RowsRemove(RoomsModel& model, std::vector<std::size_t> positions, const QString& text)
    : model_(model), positions_(std::move(positions)) {
  setText(text);
}

// The rows are taken from the model here, not at construction; undo pairs each with the position
// at the same index, so both lists must keep one order.
void RowsRemove::redo() {
  rows_ = model_.RemoveRows(positions_);
}

void RowsRemove::undo() {
  std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows;
  rows.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows.emplace_back(positions_[i], std::move(rows_[i]));
  }
  rows_.clear();
  model_.InsertRows(std::move(rows));
}

BlockEdit::BlockEdit(RoomsModel& model, std::vector<Change> changes, const QString& text)
    : model_(model), changes_(std::move(changes)) {
  setText(text);
}

// Copies the chosen side of each change, as changes_ must serve later undos and redos.
void BlockEdit::Put(bool after) {
  std::vector<std::pair<std::size_t, std::vector<std::string>>> rows;
  rows.reserve(changes_.size());
  for (const Change& change : changes_) {
    rows.emplace_back(change.row, after ? change.after : change.before);
  }
  model_.SetManyFields(std::move(rows));
}

void BlockEdit::redo() {
  Put(true);
}

void BlockEdit::undo() {
  Put(false);
}

}  // namespace rooms
