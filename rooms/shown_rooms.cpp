#include "rooms/shown_rooms.h"

#include <algorithm>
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

namespace {

// A row in the order being worked out, its key at hand: the sort reads these in a row rather
// than keys strewn over memory (bench/rooms_bench).
struct Placing {
  double number;
  int rank;
  int row;
  const QString* folded;
};

// The model's rows, by their places in the order asked for: empty cells last either way, ties
// in the file's order.
std::vector<Placing> Order(std::vector<Placing> rows, bool ascending) {
  std::stable_sort(rows.begin(), rows.end(), [ascending](const Placing& a, const Placing& b) {
    if (a.rank != b.rank) {
      const bool aEmpty = a.rank == 2;
      const bool bEmpty = b.rank == 2;
      return aEmpty != bEmpty ? bEmpty : (ascending ? a.rank < b.rank : b.rank < a.rank);
    }
    if (a.rank == 0) {
      return ascending ? a.number < b.number : b.number < a.number;
    }
    return a.rank == 1 &&
           (ascending ? a.folded->compare(*b.folded) < 0 : b.folded->compare(*a.folded) < 0);
  });
  return rows;
}

}  // namespace

void ShownRooms::sort(int column, Qt::SortOrder order) {
  const int rows = rooms_.rowCount();
  if (column >= 0 && column < rooms_.columnCount()) {
    std::vector<Placing> placing;
    placing.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      const SortKey& key = KeyOf(rooms_.index(row, column));
      placing.push_back({key.number, key.rank, row, &key.folded});
    }
    const bool ascending = order == Qt::AscendingOrder;
    placing = Order(std::move(placing), ascending);
    places_.assign(static_cast<std::size_t>(rows), 0);
    for (int place = 0; place < rows; ++place) {
      places_[static_cast<std::size_t>(placing[static_cast<std::size_t>(place)].row)] =
          ascending ? place : rows - 1 - place;
    }
  }
  QSortFilterProxyModel::sort(column, order);
  places_.clear();
}

bool ShownRooms::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (!places_.empty()) {
    return places_[static_cast<std::size_t>(left.row())] <
           places_[static_cast<std::size_t>(right.row())];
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
