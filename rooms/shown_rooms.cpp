#include "rooms/shown_rooms.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "rooms/rooms_model.h"
#include "rooms/system_tally.h"
#include "schedule/system_figures.h"

namespace rooms {

ShownRooms::ShownRooms(RoomsModel& rooms, QObject* parent)
    : QSortFilterProxyModel(parent), rooms_(rooms) {
  setSourceModel(&rooms_);
  setFilterKeyColumn(-1);  // a text in any cell
  setFilterCaseSensitivity(Qt::CaseInsensitive);
  // A row edited stays where it is shown until the rooms are sorted or filtered again: a cell
  // never runs away from the person typing in it.
  setDynamicSortFilter(false);
  // Let go before the proxy places rows that came, or sorts the rows of a new schedule.
  const auto forget = [this] { keys_.clear(); };
  connect(&rooms_, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
  connect(&rooms_, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
  connect(&rooms_, &QAbstractItemModel::modelAboutToBeReset, this, forget);
  connect(&rooms_, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
  connect(&rooms_, &QAbstractItemModel::dataChanged, this, forget);
}

const SortKey& ShownRooms::KeyOf(const QModelIndex& sourceCell) const {
  const auto rows = static_cast<std::size_t>(rooms_.rowCount());
  if (keysColumn_ != sourceCell.column() || keys_.size() != rows) {
    keys_.assign(rows, std::nullopt);
    keysColumn_ = sourceCell.column();
  }
  auto& key = keys_[static_cast<std::size_t>(sourceCell.row())];
  if (!key) {
    key = SortKeyOf(rooms_.CellText(sourceCell.row(), sourceCell.column()));
  }
  return *key;
}

void ShownRooms::SetText(const QString& text) {
  setFilterFixedString(text);
  SortAgain();
}

void ShownRooms::SortAgain() {
  if (sortColumn() >= 0) {
    sort(sortColumn(), sortOrder());
  }
}

void ShownRooms::SetSystems(const std::vector<std::string>& names) {
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) {
    keys.push_back(schedule::SystemKey(name));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys == systemKeys_) {
    return;
  }
  systemKeys_ = std::move(keys);
  invalidateFilter();
  SortAgain();
}

bool ShownRooms::Filtered() const {
  return !systemKeys_.empty() || !filterRegularExpression().pattern().isEmpty();
}

std::size_t ShownRooms::RowAt(int viewRow) const {
  return rooms_.RowAt(mapToSource(index(viewRow, 0)).row());
}

QModelIndex ShownRooms::IndexOf(std::size_t row, int column) const {
  const auto sourceRow = rooms_.ViewRowOf(row);
  return sourceRow ? mapFromSource(rooms_.index(*sourceRow, column)) : QModelIndex();
}

bool ShownRooms::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!systemKeys_.empty()) {
    const auto key = SystemKeyOf(rooms_.Schedule()->Rows()[rooms_.RowAt(sourceRow)].reading);
    if (!key || !std::binary_search(systemKeys_.begin(), systemKeys_.end(), *key)) {
      return false;
    }
  }
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

void ShownRooms::sort(int column, Qt::SortOrder order) {
  const int rows = rooms_.rowCount();
  if (column >= 0 && column < rooms_.columnCount()) {
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      keys.push_back(KeyOf(rooms_.index(row, column)));
    }
    std::vector<int> byPlace(static_cast<std::size_t>(rows));
    std::iota(byPlace.begin(), byPlace.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    // Empty cells last either way; ties in the file's order.
    std::stable_sort(byPlace.begin(), byPlace.end(), [&keys, ascending](int a, int b) {
      const SortKey& x = keys[static_cast<std::size_t>(a)];
      const SortKey& y = keys[static_cast<std::size_t>(b)];
      if ((x.rank == 2) != (y.rank == 2)) {
        return y.rank == 2;
      }
      return ascending ? CompareKeys(x, y) < 0 : CompareKeys(y, x) < 0;
    });
    places_.assign(static_cast<std::size_t>(rows), 0);
    for (int place = 0; place < rows; ++place) {
      places_[static_cast<std::size_t>(byPlace[static_cast<std::size_t>(place)])] = place;
    }
  }
  QSortFilterProxyModel::sort(column, order);
  places_.clear();
}

bool ShownRooms::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (!places_.empty()) {
    // A descending sort asks the other way round.
    const int a = places_[static_cast<std::size_t>(left.row())];
    const int b = places_[static_cast<std::size_t>(right.row())];
    return sortOrder() == Qt::AscendingOrder ? a < b : b < a;
  }
  const SortKey& a = KeyOf(left);
  const SortKey& b = KeyOf(right);
  // Empty cells last whichever way the rooms are sorted: a descending sort asks the other way
  // round.
  const bool aEmpty = a.rank == 2;
  const bool bEmpty = b.rank == 2;
  if (aEmpty != bEmpty) {
    return sortOrder() == Qt::AscendingOrder ? bEmpty : aEmpty;
  }
  return CompareKeys(a, b) < 0;
}

}  // namespace rooms
