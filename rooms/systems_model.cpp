#include "rooms/systems_model.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

#include "rooms/problem_look.h"
#include "schedule/computed_columns.h"
#include "schedule/display_text.h"

namespace rooms {
namespace {

// The names in a system's row are fields of the file, in any encoding: they are shown as the
// printed report shows them.
QStringList ToStrings(const std::vector<std::string>& texts) {
  QStringList strings;
  strings.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) {
    strings.push_back(QString::fromStdString(schedule::Utf8Text(text)));
  }
  return strings;
}

}  // namespace

SystemsModel::SystemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SystemsModel::SetSchedule(const RoomSchedule* schedule) {
  beginResetModel();
  schedule_ = schedule;
  texts_.assign(static_cast<std::size_t>(Systems()), std::nullopt);
  totalTexts_.reset();
  total_ = WithTotal();
  endResetModel();
}

bool SystemsModel::WithTotal() const {
  if (schedule_ == nullptr || !schedule_->Complete()) {
    return false;
  }
  const auto& systems = schedule_->Systems().Systems();
  return std::all_of(systems.begin(), systems.end(),
                     [](const auto& system) { return system.HasFigures(); });
}

bool SystemsModel::Figured(int row) const {
  return row == Systems() ||
         schedule_->Systems().Systems()[static_cast<std::size_t>(row)].HasFigures();
}

void SystemsModel::Update() {
  const SystemTally& tally = schedule_->Systems();
  totalTexts_.reset();
  if (tally.Reordered()) {
    SetSchedule(schedule_);
    return;
  }
  for (const std::size_t row : tally.Touched()) {
    texts_[row].reset();
    const int at = static_cast<int>(row);
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
  }
  // The total comes or goes as a row of its own: a reset of the table would clear its selection,
  // and is no faster (an edit that takes the total away or brings it back, at 100,000 rooms in
  // 500 systems: median 1.8 ms either way, timed as bench/rooms_bench times its edits).
  const bool total = WithTotal();
  const int at = Systems();
  if (total && !total_) {
    beginInsertRows({}, at, at);
    total_ = true;
    endInsertRows();
  } else if (!total && total_) {
    beginRemoveRows({}, at, at);
    total_ = false;
    endRemoveRows();
  } else if (total_) {
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
  }
}

int SystemsModel::Systems() const {
  return schedule_ == nullptr ? 0 : static_cast<int>(schedule_->Systems().Systems().size());
}

bool SystemsModel::HasTotal() const {
  return total_;
}

int SystemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Systems() + (HasTotal() ? 1 : 0);
}

int SystemsModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) {
    return 0;
  }
  const bool withDesign = schedule_ != nullptr && schedule_->WithDesign();
  return static_cast<int>(schedule::SystemsHeader(withDesign).size());
}

QString SystemsModel::WhyNoFigures(int row) const {
  const auto& system = schedule_->Systems().Systems()[static_cast<std::size_t>(row)];
  return QString::fromStdString("No figures: " + system.WhyNoFigures());
}

const QStringList& SystemsModel::Texts(int row) const {
  const bool withSupply = schedule_->WithSupply();
  if (row == Systems()) {
    if (!totalTexts_) {
      totalTexts_ = ToStrings(schedule::SystemsTotalTexts(
          schedule::TotalOf(schedule_->Systems().Systems(), withSupply, schedule_->WithDesign())));
    }
    return *totalTexts_;
  }
  auto& texts = texts_[static_cast<std::size_t>(row)];
  if (!texts) {
    const auto& system = schedule_->Systems().Systems()[static_cast<std::size_t>(row)];
    if (Figured(row)) {
      texts = ToStrings(
          schedule::SystemRowTexts(schedule::RowOf(system, withSupply, schedule_->WithDesign())));
    } else {
      QStringList shown(columnCount());
      shown[0] = QString::fromStdString(schedule::Utf8Text(system.Name()));
      shown[1] = WhyNoFigures(row);
      texts = shown;
    }
  }
  return *texts;
}

QVariant SystemsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || schedule_ == nullptr) {
    return {};
  }
  const bool total = index.row() == Systems();
  const bool figures = Figured(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return Texts(index.row())[index.column()];
    case Qt::FontRole:
      if (total || !figures) {
        QFont font;
        font.setBold(total);
        font.setItalic(!figures);
        return font;
      }
      return {};
    case Qt::BackgroundRole:
      return figures ? QVariant() : QVariant(QBrush(ProblemBackground()));
    case Qt::DecorationRole:
      return !figures && index.column() == 0 ? QVariant(ProblemIcon()) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      return figures ? QVariant() : QVariant(WhyNoFigures(index.row()));
    case Qt::TextAlignmentRole:
      if (index.column() > 0 && figures) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return {};
    default:
      return {};
  }
}

QVariant SystemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const bool withDesign = schedule_ != nullptr && schedule_->WithDesign();
  const std::vector<std::string_view> names = schedule::SystemsHeader(withDesign);
  if (section < 0 || static_cast<std::size_t>(section) >= names.size()) {
    return {};
  }
  const std::string_view name = names[static_cast<std::size_t>(section)];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace rooms
