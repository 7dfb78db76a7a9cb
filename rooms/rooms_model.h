#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rooms/room_schedule.h"

namespace rooms {

// The rows of a schedule as a table: the file's columns that are written again, in order, then
// the computed ones (Basis, Rate, Airflow (cfm) and, with supplies, Z), with the texts the
// command line writes. Rows the command line passes over when it reads the file (blank rows, an
// earlier total) are left out; rows that are not rooms stand as they are, set apart.
class RoomsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Asked to put a new text in a field of a row, for the caller to do as an undoable edit.
  using EditRequest = std::function<void(std::size_t row, std::vector<std::string> fields)>;

  explicit RoomsModel(QObject* parent = nullptr);

  // The schedule shown, or none; it must outlive its showing.
  void SetSchedule(RoomSchedule* schedule);
  RoomSchedule* Schedule() const { return schedule_; }
  void SetEditRequest(EditRequest request) { editRequest_ = std::move(request); }

  // Changes a row's fields and shows what follows: the row and the rest are read again.
  void SetFields(std::size_t row, std::vector<std::string> fields);
  // Changes many rows' fields, and tells it once (rowsChanged).
  void SetManyFields(std::vector<std::pair<std::size_t, std::vector<std::string>>> rows);
  // Puts rows in, each at its position among the schedule's rows once all are in (ascending),
  // shown in the table; rows next to each other are told to the views as one insertion.
  void InsertRows(std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows);
  // Takes out the shown rows at these positions (ascending) and gives them back.
  std::vector<schedule::ScheduleRow> RemoveRows(const std::vector<std::size_t>& positions);
  // The text of a row's line, as the row headers and the problems name it: its line in the
  // file, or for a row put in here, "New".
  QString LineText(std::size_t row) const;
  // A row as a person names it: "room 104", or where it has no name, "line 7" or "new room".
  QString RoomText(std::size_t row) const;
  // The name a problem of the row suggests, for the cell at fault: its field and the text.
  std::optional<std::pair<std::size_t, std::string>> SuggestionFor(std::size_t row) const;

  // A cell's text as the table shows it, in UTF-8: a sort reads a column's cells through it,
  // with no QVariant or QString for each (bench/rooms_bench).
  std::string CellText(int viewRow, int column) const;

  // Between the schedule's rows and fields and the table's rows and columns.
  std::size_t RowAt(int viewRow) const { return shown_[static_cast<std::size_t>(viewRow)]; }
  std::optional<int> ViewRowOf(std::size_t row) const;
  std::optional<int> ViewColumnOf(std::size_t field) const;
  std::optional<std::size_t> FieldAt(int column) const;
  // The column at fault in a bad row: its field where that one is shown, else the first.
  QModelIndex FaultIndex(std::size_t row) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // A row of the schedule was read again.
  void rowChanged(std::size_t row);
  // Many rows were read again (these), or rows came or went (none named): what shows the
  // schedule as a whole is shown anew, once.
  void rowsChanged(const std::vector<std::size_t>& rows);

 private:
  std::string Text(const schedule::ScheduleRow& row, int column) const;

  RoomSchedule* schedule_ = nullptr;
  std::vector<std::size_t> shown_;
  // The schedule's columns are fixed while it is shown; counted once, for every index made
  // asks for them (a sort of 100,000 rooms asks millions of times: bench/rooms_bench).
  int columns_ = 0;
  EditRequest editRequest_;
};

}  // namespace rooms
