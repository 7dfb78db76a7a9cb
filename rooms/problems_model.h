#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <optional>
#include <vector>

#include "rooms/room_schedule.h"

namespace rooms {

// One entry for each row with a problem, in the file's order: "Line 12: " and what is wrong.
// Where the file stopped being readable, a last entry says so.
class ProblemsModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ProblemsModel(QObject* parent = nullptr);

  void SetSchedule(const RoomSchedule* schedule);
  // Many rows changed, came or went: the entries follow. As many entries as before change in
  // place, so that the list keeps its current entry and is not laid out again (half a
  // millisecond of a room inserted at 100,000 rooms: bench/rooms_bench).
  void RowsChanged();
  // A row was read again: its entry comes, goes or changes.
  void RowChanged(std::size_t row);

  // The schedule's row of an entry; none for the entry of the unreadable rest.
  std::optional<std::size_t> RowAt(int entry) const;
  // The entry of a row, or where it would stand.
  int EntryOf(std::size_t row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const RoomSchedule* schedule_ = nullptr;
  std::vector<std::size_t> rows_;
};

}  // namespace rooms
