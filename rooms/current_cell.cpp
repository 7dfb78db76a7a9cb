/*
 * Gives a view without a current cell the one at row 0, column 0, at once and again after a model
 * reset, rows inserted or removed, or columns inserted.
 */
#include "rooms/current_cell.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace rooms {
namespace {

void SetOneIfNone(QAbstractItemView& view) {
  QAbstractItemModel* model = view.model();
  if (model == nullptr || view.currentIndex().isValid() || model->rowCount() == 0 ||
      model->columnCount() == 0) {
    return;
  }
  // NoUpdate moves the current cell without selecting it.
  view.selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
}

}  // namespace

// The view must have its model already: the connections are made to that model, and one set later
// is not watched.
void KeepCurrentCell(QAbstractItemView& view) {
  QAbstractItemModel* model = view.model();
  const auto ensure = [&view] { SetOneIfNone(view); };
  QObject::connect(model, &QAbstractItemModel::modelReset, &view, ensure);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, ensure);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &view, ensure);
  QObject::connect(model, &QAbstractItemModel::columnsInserted, &view, ensure);
  ensure();
}

}  // namespace rooms
