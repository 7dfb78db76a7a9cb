/*
 * Shows the schedule's system tally as a table: a row for each system, at its position in the
 * tally, and the total, when there is one, at row Systems(). SetSchedule starts the table afresh;
 * Update, after a change, drops the cached texts of the touched systems and tells the views.
 * data() asks Figured() how a row looks and Texts() what it says, which fills the cache on first
 * display. The schedule is only pointed to, so it must outlive its use here.
 */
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

// The window works Ev out by the equation, as ventorix-schedule does unless told otherwise.
constexpr schedule::EvMethod kEv = schedule::EvMethod::Calculated;

// The columns, as the command line's systems table heads them with the schedule's rates.
std::vector<std::string> HeaderOf(const RoomSchedule* schedule) {
  // The choice made here also sets columnCount(), so header and rows change shape together.
  // Without a schedule the plain header without design stands in.
  if (schedule != nullptr && schedule->Combined()) {
    return schedule::ZoneSystemsHeader(schedule->Head().columns.units);
  }
  const auto names = schedule::SystemsHeader(schedule != nullptr && schedule->WithDesign());
  return {names.begin(), names.end()};
}

}  // namespace

SystemsModel::SystemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SystemsModel::SetSchedule(const RoomSchedule* schedule) {
  beginResetModel();
  schedule_ = schedule;
  // Sized after schedule_ is set, as Systems() reads it. This and total_ change inside the reset
  // because rowCount() depends on them.
  texts_.assign(static_cast<std::size_t>(Systems()), std::nullopt);
  totalTexts_.reset();
  total_ = WithTotal();
  endResetModel();
}

bool SystemsModel::WithTotal() const {
  if (schedule_ != nullptr && schedule_->Combined()) {
    // As --systems by such a table: every room good, and every system with figures.
    const auto& zones = schedule_->Systems().ZoneSystems();
    // With no systems all_of holds, so the count of problems alone decides.
    return schedule_->Problems() == 0 &&
           std::all_of(zones.begin(), zones.end(), [this](const auto& system) {
             return system.WhyNoFigures(kEv, schedule_->WithSupply()).empty();
           });
  }
  if (schedule_ == nullptr || !schedule_->Complete()) {
    return false;
  }
  const auto& systems = schedule_->Systems().Systems();
  return std::all_of(systems.begin(), systems.end(),
                     [](const auto& system) { return system.HasFigures(); });
}

// The total is answered first: its row is one past the last system, and looking it up in the tally
// would read beyond the end.
bool SystemsModel::Figured(int row) const {
  if (row == Systems()) {
    return true;
  }
  if (schedule_->Combined()) {
    return schedule_->Systems()
        .ZoneSystems()[static_cast<std::size_t>(row)]
        .WhyNoFigures(kEv, schedule_->WithSupply())
        .empty();
  }
  return schedule_->Systems().Systems()[static_cast<std::size_t>(row)].HasFigures();
}

// Needs a schedule, and a call after each change the tally records: the next change overwrites
// Touched(), and a system missed here would go on showing its old texts.
void SystemsModel::Update() {
  const SystemTally& tally = schedule_->Systems();
  // Dropped whichever systems were touched, as the total sums them all.
  totalTexts_.reset();
  // Positions may have shifted, so the cached texts no longer line up with the systems and the
  // whole table is reset.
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
  // The number of systems is unchanged on this path, so with 3 systems the total comes or goes at
  // row 3. total_ flips between begin and end, since rowCount() reads it and views expect the
  // count to change there.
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

// What the views were last told, not what the schedule now allows: WithTotal() may already differ
// until Update() announces the row.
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
  return static_cast<int>(HeaderOf(schedule_).size());
}

// For a system's row only; the total has no entry in either list.
QString SystemsModel::WhyNoFigures(int row) const {
  const auto position = static_cast<std::size_t>(row);
  if (schedule_->Combined()) {
    const auto& system = schedule_->Systems().ZoneSystems()[position];
    return QString::fromStdString("No figures: " +
                                  system.WhyNoFigures(kEv, schedule_->WithSupply()));
  }
  const auto& system = schedule_->Systems().Systems()[position];
  return QString::fromStdString("No figures: " + system.WhyNoFigures());
}

// The reference points into the cache and holds only until the next Update() or SetSchedule(). The
// row must be a system's or the total's.
const QStringList& SystemsModel::Texts(int row) const {
  const bool withSupply = schedule_->WithSupply();
  const bool combined = schedule_->Combined();
  if (row == Systems()) {
    if (!totalTexts_) {
      totalTexts_ = ToStrings(
          combined
              ? schedule::ZoneSystemsTotalTexts(schedule_->Systems().ZoneSystems(), kEv, withSupply)
              : schedule::SystemsTotalTexts(schedule::TotalOf(
                    schedule_->Systems().Systems(), withSupply, schedule_->WithDesign())));
    }
    return *totalTexts_;
  }
  auto& texts = texts_[static_cast<std::size_t>(row)];
  if (!texts) {
    const auto position = static_cast<std::size_t>(row);
    const auto& system = schedule_->Systems().Systems()[position];
    if (Figured(row) && combined) {
      texts = ToStrings(schedule::ZoneSystemRowTexts(schedule_->Systems().ZoneSystems()[position],
                                                     kEv, withSupply));
    } else if (Figured(row)) {
      texts = ToStrings(
          schedule::SystemRowTexts(schedule::RowOf(system, withSupply, schedule_->WithDesign())));
    } else {
      // As long as the header, so that each column can be indexed: the name, the reason, then
      // blanks.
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
      // Not checked against the list's length: a row's texts must be as many as the header's
      // names.
      return Texts(index.row())[index.column()];
    case Qt::FontRole:
      // Bold marks the total and italic a system without figures; never both, as Figured() holds
      // for the total.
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
      // Names, and a reason standing in column 1, keep the view's default alignment; only figures
      // line up on the right.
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
  const std::vector<std::string> names = HeaderOf(schedule_);
  if (section < 0 || static_cast<std::size_t>(section) >= names.size()) {
    return {};
  }
  return QString::fromStdString(names[static_cast<std::size_t>(section)]);
}

}  // namespace rooms
