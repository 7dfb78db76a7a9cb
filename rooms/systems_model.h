#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

#include "rooms/room_schedule.h"

namespace rooms {

// The schedule's air systems as the command line's systems table lists them, and their total
// last once every room is good. A system that the command line leaves out (a room with a
// problem, or without a supply where the schedule gives supplies) shows no figures and says
// which line keeps it from them.
class SystemsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SystemsModel(QObject* parent = nullptr);

  void SetSchedule(const RoomSchedule* schedule);
  // The schedule changed: the systems the last change touched, and the total, are shown anew.
  void Update();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  int Systems() const;
  bool HasTotal() const;
  // Every room good and every system with figures: the command line writes the total then.
  bool WithTotal() const;
  // The row shows figures: the total, or a system that the command line writes.
  bool Figured(int row) const;
  const QStringList& Texts(int row) const;
  QString WhyNoFigures(int row) const;

  const RoomSchedule* schedule_ = nullptr;
  bool total_ = false;
  // The texts of each row, worked out when first shown: a system's figures cost exact
  // arithmetic.
  mutable std::vector<std::optional<QStringList>> texts_;
  mutable std::optional<QStringList> totalTexts_;
};

}  // namespace rooms
