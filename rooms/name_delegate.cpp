/*
 * Offers completions while a cell of the rooms table is edited. createEditor makes the line edit,
 * maps the cell from a sorting or filtering proxy back to the rooms model, and finds which field
 * of the file its column holds. For the class column it completes from ClassNames, for the
 * specific-application column from SpecificNames with the class the same row shows; other cells
 * get a plain editor. Both lists come from the table the schedule is rated by, or the built-in
 * one.
 */
#include "rooms/name_delegate.h"

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QLineEdit>

#include "rooms/rooms_model.h"

namespace rooms {
namespace {

QString FromView(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QStringList ClassNames(const schedule::RateLookup& rates) {
  QStringList names;
  for (const schedule::TableEntry& entry : rates.Entries()) {
    const QString name = FromView(entry.applicationClass);
    // Entries of one class next to each other add its name once here; removeDuplicates below
    // catches a class that comes up again further down.
    if (!name.isEmpty() && (names.isEmpty() || names.back() != name)) {
      names.push_back(name);
    }
  }
  names.removeDuplicates();
  return names;
}

// A class that matches no entry, such as one half typed, gives the same full list as an empty one.
// Names of a matched class keep the table's order; the full list is sorted without regard to case.
QStringList SpecificNames(const QString& applicationClass, const schedule::RateLookup& rates) {
  const QString wanted = applicationClass.trimmed();
  QStringList ofClass;
  QStringList all;
  for (const schedule::TableEntry& entry : rates.Entries()) {
    const QString name = FromView(entry.specificApplication);
    if (!wanted.isEmpty() &&
        FromView(entry.applicationClass).compare(wanted, Qt::CaseInsensitive) == 0) {
      ofClass.push_back(name);
    }
    all.push_back(name);
  }
  if (!ofClass.isEmpty()) {
    return ofClass;
  }
  all.removeDuplicates();
  all.sort(Qt::CaseInsensitive);
  return all;
}

NameDelegate::NameDelegate(const RoomsModel& model, QObject* parent)
    : CellDelegate(parent), model_(model) {}

QWidget* NameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  auto* line = qobject_cast<QLineEdit*>(editor);
  // The table may show the rooms sorted or filtered: the model's row is the one behind the cell.
  const auto* shown = qobject_cast<const QAbstractProxyModel*>(index.model());
  const QModelIndex cell = shown != nullptr ? shown->mapToSource(index) : index;
  const RoomSchedule* schedule = model_.Schedule();
  const auto field = model_.FieldAt(cell.column());
  if (line == nullptr || schedule == nullptr || !field) {
    return editor;
  }
  // Named for a screen reader by its column and its room: "Quantity, room 104".
  line->setAccessibleName(
      QStringLiteral("%1, %2").arg(model_.headerData(index.column(), Qt::Horizontal).toString(),
                                   model_.RoomText(model_.RowAt(cell.row()))));
  const schedule::Columns& columns = schedule->Head().columns;
  const schedule::RateLookup& rates =
      schedule->Rates() ? *schedule->Rates() : schedule::RateLookup::Table();
  QStringList names;
  if (*field == columns.applicationClass) {
    names = ClassNames(rates);
  } else if (*field == columns.specificApplication) {
    const auto classColumn = model_.ViewColumnOf(columns.applicationClass);
    // Without a class column the class is empty, so the full list is offered.
    names = SpecificNames(
        classColumn ? cell.siblingAtColumn(*classColumn).data().toString() : QString(), rates);
  } else {
    return editor;
  }
  // The line edit is the completer's parent, so the completer goes when the editor does.
  auto* completer = new QCompleter(names, line);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  line->setCompleter(completer);
  return editor;
}

}  // namespace rooms
