#include "rooms/shown_rooms.h"

#include <algorithm>
#include <optional>

#include "rooms/rooms_model.h"
#include "rooms/system_tally.h"
#include "schedule/system_figures.h"

namespace rooms {
namespace {

// A cell's number, where the whole of it is one: "1,200" as the schedules group thousands.
std::optional<double> NumberIn(const QString& text) {
  QString bare = text.trimmed();
  bare.remove(QLatin1Char(','));
  bool ok = false;
  const double number = bare.toDouble(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

}  // namespace

int CompareCells(const QString& a, const QString& b) {
  const bool aEmpty = a.trimmed().isEmpty();
  const bool bEmpty = b.trimmed().isEmpty();
  if (aEmpty || bEmpty) {
    return static_cast<int>(aEmpty) - static_cast<int>(bEmpty);
  }
  const auto aNumber = NumberIn(a);
  const auto bNumber = NumberIn(b);
  if (aNumber && bNumber) {
    return *aNumber < *bNumber ? -1 : (*bNumber < *aNumber ? 1 : 0);
  }
  if (aNumber || bNumber) {
    return aNumber ? -1 : 1;
  }
  return a.compare(b, Qt::CaseInsensitive);
}

ShownRooms::ShownRooms(RoomsModel& rooms, QObject* parent)
    : QSortFilterProxyModel(parent), rooms_(rooms) {
  setSourceModel(&rooms_);
  setFilterKeyColumn(-1);  // a text in any cell
  setFilterCaseSensitivity(Qt::CaseInsensitive);
  // A row edited stays where it is shown until the rooms are sorted or filtered again: a cell
  // never runs away from the person typing in it.
  setDynamicSortFilter(false);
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

bool ShownRooms::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QString a = left.data(Qt::DisplayRole).toString();
  const QString b = right.data(Qt::DisplayRole).toString();
  // Empty cells last whichever way the rooms are sorted: a descending sort asks the other way
  // round.
  const bool aEmpty = a.trimmed().isEmpty();
  const bool bEmpty = b.trimmed().isEmpty();
  if (aEmpty != bEmpty) {
    return sortOrder() == Qt::AscendingOrder ? bEmpty : aEmpty;
  }
  return CompareCells(a, b) < 0;
}

}  // namespace rooms
