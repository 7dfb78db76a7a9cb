#include "rooms/name_delegate.h"

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QLineEdit>

#include "rooms/rooms_model.h"
#include "ventilation/rate_table.h"

namespace rooms {
namespace {

QStringList ToStrings(const std::vector<std::string_view>& names) {
  QStringList strings;
  for (const std::string_view name : names) {
    strings.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  return strings;
}

}  // namespace

QStringList ClassNames() {
  return ToStrings(ventilation::GetApplicationClasses());
}

QStringList SpecificNames(const QString& applicationClass) {
  QStringList names;
  for (const QString& name : ClassNames()) {
    if (name.compare(applicationClass.trimmed(), Qt::CaseInsensitive) == 0) {
      return ToStrings(ventilation::GetSpecificApplications(name.toStdString()));
    }
    names += ToStrings(ventilation::GetSpecificApplications(name.toStdString()));
  }
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

NameDelegate::NameDelegate(const RoomsModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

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
  QStringList names;
  if (*field == columns.applicationClass) {
    names = ClassNames();
  } else if (*field == columns.specificApplication) {
    const auto classColumn = model_.ViewColumnOf(columns.applicationClass);
    names = SpecificNames(classColumn ? cell.siblingAtColumn(*classColumn).data().toString()
                                      : QString());
  } else {
    return editor;
  }
  auto* completer = new QCompleter(names, line);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  line->setCompleter(completer);
  return editor;
}

}  // namespace rooms
