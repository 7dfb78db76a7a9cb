#pragma once

#include <QSortFilterProxyModel>

#include <cstddef>
#include <string>
#include <vector>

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

  RoomsModel& rooms_;
  std::vector<std::string> systemKeys_;  // sorted
};

// Two cells in the order a sort by their column puts them: numbers as numbers (grouped by
// thousands or not) before names, names case-blind, empty cells last. Negative, zero or
// positive as a comes before, with or after b.
int CompareCells(const QString& a, const QString& b);

}  // namespace rooms
