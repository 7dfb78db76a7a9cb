#pragma once

#include "rooms/cell_delegate.h"
#include "schedule/name_match.h"

namespace rooms {

class RoomsModel;

// Edits the rooms' cells in place; the class and specific-application cells complete from the
// rate table's names, the specific applications narrowed to the row's class where it names one.
class NameDelegate : public CellDelegate {
  Q_OBJECT

 public:
  explicit NameDelegate(const RoomsModel& model, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 private:
  const RoomsModel& model_;
};

// The names a class or specific-application cell completes from, those of the table the rooms
// are rated by: the classes; the specific applications of the class named, or all of them where
// the class names none.
QStringList ClassNames(const schedule::RateLookup& rates = schedule::RateLookup::Table());
QStringList SpecificNames(const QString& applicationClass,
                          const schedule::RateLookup& rates = schedule::RateLookup::Table());

}  // namespace rooms
