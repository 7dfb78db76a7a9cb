#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "schedule/schedule_reading.h"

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

namespace rooms {

// Rows put in (Insert Room, Duplicate Room), undone by taking them out again.
class RowsInsert : public QUndoCommand {
 public:
  // Each row at its position among the rows once all are in, ascending.
  RowsInsert(RoomsModel& model, std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows,
             const QString& text);

  void redo() override;
  void undo() override;

 private:
  RoomsModel& model_;
  std::vector<std::size_t> positions_;
  std::vector<schedule::ScheduleRow> rows_;  // while they are out
};

// Rows taken out (Delete Rooms), undone by putting them back where they stood, as they were.
class RowsRemove : public QUndoCommand {
 public:
  RowsRemove(RoomsModel& model, std::vector<std::size_t> positions, const QString& text);

  void redo() override;
  void undo() override;

 private:
  RoomsModel& model_;
  std::vector<std::size_t> positions_;
  std::vector<schedule::ScheduleRow> rows_;  // while they are out
};

// New fields in many rows at once (a paste, clearing cells, a fill, replacing, suggestions
// applied): one step, the figures worked out once.
class BlockEdit : public QUndoCommand {
 public:
  struct Change {
    std::size_t row;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  BlockEdit(RoomsModel& model, std::vector<Change> changes, const QString& text);

  void redo() override;
  void undo() override;

 private:
  void Put(bool after);

  RoomsModel& model_;
  std::vector<Change> changes_;
};

}  // namespace rooms
