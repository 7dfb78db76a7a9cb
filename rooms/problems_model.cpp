/*
 * Lists the schedule's bad rows for a view, from a copy of their positions in ascending order. The
 * copy lets the model still describe the old list while it announces a change: RowChanged compares
 * it with the schedule's present set for one row, RowsChanged for many. Both must be called after
 * the schedule has changed.
 */
#include "rooms/problems_model.h"

#include <algorithm>
#include <set>

#include "rooms/problem_look.h"

namespace rooms {

ProblemsModel::ProblemsModel(QObject* parent) : QAbstractListModel(parent) {}

void ProblemsModel::SetSchedule(const RoomSchedule* schedule) {
  beginResetModel();
  schedule_ = schedule;
  rows_.clear();
  if (schedule_ != nullptr) {
    rows_.assign(schedule_->BadRows().begin(), schedule_->BadRows().end());
  }
  endResetModel();
}

void ProblemsModel::RowsChanged() {
  const std::set<std::size_t>& bad = schedule_->BadRows();
  if (bad.size() != rows_.size()) {
    SetSchedule(schedule_);
    return;
  }
  rows_.assign(bad.begin(), bad.end());
  if (!rows_.empty()) {
    emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
  }
}

// With rows_ at 3, 7 and 12, row 7 gives entry 1, row 8 gives 2 and row 20 gives 3, one past the
// end.
int ProblemsModel::EntryOf(std::size_t row) const {
  return static_cast<int>(std::lower_bound(rows_.begin(), rows_.end(), row) - rows_.begin());
}

void ProblemsModel::RowChanged(std::size_t row) {
  const int entry = EntryOf(row);
  // An entry past the end must be ruled out before rows_ is read at it.
  const bool listed = static_cast<std::size_t>(entry) < rows_.size() && rows_[entry] == row;
  const bool bad = schedule_->BadRows().count(row) > 0;
  if (listed && bad) {
    emit dataChanged(index(entry), index(entry));
  } else if (listed) {
    beginRemoveRows({}, entry, entry);
    rows_.erase(rows_.begin() + entry);
    endRemoveRows();
  } else if (bad) {
    // EntryOf gave the place where the row belongs, so inserting there keeps rows_ sorted, as its
    // binary search needs.
    beginInsertRows({}, entry, entry);
    rows_.insert(rows_.begin() + entry, row);
    endInsertRows();
  }
}

std::optional<std::size_t> ProblemsModel::RowAt(int entry) const {
  if (entry < 0 || static_cast<std::size_t>(entry) >= rows_.size()) {
    return std::nullopt;
  }
  return rows_[static_cast<std::size_t>(entry)];
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || schedule_ == nullptr) {
    return 0;
  }
  return static_cast<int>(rows_.size()) + (schedule_->Stop() ? 1 : 0);
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || schedule_ == nullptr) {
    return {};
  }
  const auto row = RowAt(index.row());
  // An index past rows_ exists only where rowCount added the entry for the stop, so Stop() holds a
  // value here.
  const long line = row ? schedule_->Rows()[*row].row.line : schedule_->Stop()->line;
  const std::string& message =
      row ? schedule_->Rows()[*row].reading.message : schedule_->Stop()->message;
  QString where = QStringLiteral("Line %1").arg(line);
  if (row && line <= 0) {
    // A room put in by the window has no line yet: it is told by the file's row above it.
    where = QStringLiteral("New room at the top");
    for (std::size_t above = *row; above-- > 0;) {
      if (const long aboveLine = schedule_->Rows()[above].row.line; aboveLine > 0) {
        where = QStringLiteral("New room below line %1").arg(aboveLine);
        break;
      }
    }
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QStringLiteral("%1: %2").arg(where, QString::fromStdString(message));
    case Qt::DecorationRole:
      return ProblemIcon();
    default:
      return {};
  }
}

}  // namespace rooms
