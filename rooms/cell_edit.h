#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <string>
#include <vector>

namespace rooms {

class RoomsModel;

// One edit of a row's fields, undone by putting back the fields it had, every one as it was.
class CellEdit : public QUndoCommand {
 public:
  CellEdit(RoomsModel& model, std::size_t row, std::vector<std::string> before,
           std::vector<std::string> after);

  void redo() override;
  void undo() override;

 private:
  RoomsModel& model_;
  std::size_t row_;
  std::vector<std::string> before_;
  std::vector<std::string> after_;
};

}  // namespace rooms
