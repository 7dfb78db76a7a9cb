#include "rooms/cell_edit.h"

#include "rooms/rooms_model.h"

namespace rooms {

CellEdit::CellEdit(RoomsModel& model, std::size_t row, std::vector<std::string> before,
                   std::vector<std::string> after)
    : model_(model), row_(row), before_(std::move(before)), after_(std::move(after)) {
  setText(QStringLiteral("Edit Line %1").arg(model.Schedule()->Rows()[row].row.line));
}

void CellEdit::redo() {
  model_.SetFields(row_, after_);
}

void CellEdit::undo() {
  model_.SetFields(row_, before_);
}

}  // namespace rooms
