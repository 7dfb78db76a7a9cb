#pragma once

#include <QSortFilterProxyModel>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rooms/sort_key.h"

namespace rooms {

class RoomsModel;

// The rooms as the table shows them: sorted by a column, and only those holding a text or of
// the chosen systems. The schedule keeps the file's order whatever is shown: Save never sees
// this order. Ties, and no sort, keep the file's order.
class ShownRooms : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ShownRooms(RoomsModel& rooms, QObject* parent = nullptr);

  // Only the rooms with this text in a cell, case-blind; empty, every row.
  void SetText(const QString& text);
  // Only the rooms of these systems, by name (case-blind for ASCII letters, as systems are told
  // apart); none named, every row.
  void SetSystems(const std::vector<std::string>& names);
  // A text or systems keep rows out of sight.
  bool Filtered() const;

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Between the table's rows and the schedule's.
  std::size_t RowAt(int viewRow) const;
  // The table's cell of a schedule's row; invalid where the row is not shown.
  QModelIndex IndexOf(std::size_t row, int column) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  // Rows the filter lets in again take their places in the sort: without dynamic sorting the
  // proxy puts them where it likes.
  void SortAgain();
  const SortKey& KeyOf(const QModelIndex& sourceCell) const;

  RoomsModel& rooms_;
  // The keys of the sorted column's cells, by the model's row, worked out as a sort first needs
  // them and let go whenever the rows or their cells change. Reading a cell's text anew for
  // each comparison took a sort of 100,000 rooms to 10 s; with the keys it takes the times
  // bench/rooms_bench prints.
  mutable std::vector<std::optional<SortKey>> keys_;
  mutable int keysColumn_ = -1;
  // While sort() runs, each model row's place in the order asked for: the proxy's own sort then
  // compares two numbers in a small array, not two keys strewn over memory (a sort of 100,000
  // rooms from 0.5-1.3 s to the times bench/rooms_bench prints). A descending sort's places
  // count from the end, as the proxy then asks lessThan the other way round.
  std::vector<int> places_;
  std::vector<std::string> systemKeys_;  // sorted
};

}  // namespace rooms
