/*
 * Runs the room schedule's main window: a background thread reads a CSV file or workbook, and
 * three linked views show its rooms, systems and problems. Open starts the reading, Loaded takes
 * its result, and Show makes that the current schedule_, while Present points the three models at
 * whatever is to be seen. Cell edits from the menus are gathered as model cells and pass through
 * EditCells to undo_; the model then reports rowChanged or rowsChanged, which refresh the other
 * panes. Cells taken from the rooms view belong to shownRooms_, which filters and sorts, so they
 * are mapped to roomsModel_ before an edit.
 */
#include "rooms/rooms_window.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "rooms/cell_edit.h"
#include "rooms/current_cell.h"
#include "rooms/find_bar.h"
#include "rooms/keyboard_view.h"
#include "rooms/line_header.h"
#include "rooms/name_delegate.h"
#include "rooms/problems_model.h"
#include "rooms/recent_files.h"
#include "rooms/remembered_rates.h"
#include "rooms/rooms_model.h"
#include "rooms/rooms_settings.h"
#include "rooms/schedule_file.h"
#include "rooms/shown_rooms.h"
#include "rooms/status_text.h"
#include "rooms/stored_layout.h"
#include "rooms/systems_model.h"
#include "rooms/user_rates.h"
#include "schedule/display_text.h"
#include "schedule/workbook_output.h"

namespace rooms {
namespace {

const QString kProgramName = QStringLiteral("Ventorix Room Schedule");
// Past this a reading shows that it is going on.
constexpr int kProgressDelayMs = 500;

// The title rows as the printed report's project block gives them, a line each.
QString TitleText(const schedule::ScheduleHead& head) {
  QStringList lines;
  for (const schedule::CsvRow& title : head.titles) {
    if (const auto line = schedule::TitleLine(title.fields)) {
      lines.push_back(QString::fromStdString(schedule::Utf8Text(*line)));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// The rates as the window names them; a table's title is a field of its file, in any encoding.
QString RatesText(const schedule::RateLookup* rates) {
  // Null is accepted here: it stands for the built-in table throughout this window.
  return QString::fromStdString(schedule::Utf8Text(RatesName(rates)));
}

// The row header's widest labels: a room put in here is "New"; the file's rows are numbered in
// order, the last the highest.
QStringList WidestLineLabels(const RoomSchedule* schedule) {
  QStringList labels{QStringLiteral("New")};
  if (schedule != nullptr) {
    const auto& rows = schedule->Rows();
    for (std::size_t row = rows.size(); row-- > 0;) {
      if (rows[row].row.line > 0) {
        labels.push_back(QString::number(rows[row].row.line));
        break;
      }
    }
  }
  return labels;
}

void SetUpTable(QTableView& table, const QString& name) {
  // The object name is also the settings key under which closeEvent stores the column state
  // ("Headers/rooms"), so changing it loses what users have saved.
  table.setObjectName(name.toLower());
  table.setAccessibleName(name);
  // Tab leaves the table for the next view; the arrows move between cells.
  table.setTabKeyNavigation(false);
  // Blocks of cells: shift with the arrows, a drag, Ctrl+A, the row and column headers.
  table.setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows of one height: the view never measures a row, however many there are.
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Comes after the caller has placed its own vertical header, since these settings belong to the
  // header object and a later one would not have them.
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
  // Bounds how many rows resizeColumnsToContents measures, so that fitting the columns does not
  // grow with the schedule.
  table.horizontalHeader()->setResizeContentsPrecision(200);
  table.setWordWrap(false);
}

// Puts a label above a view, with the view as its buddy, so that the letter after the & in the
// label moves the keyboard to the view. The label stays the first item of the box's layout;
// BuildViews counts on that when it takes the Rooms title out again. The box has no parent until a
// splitter adopts it.
QWidget* Titled(const QString& label, QWidget* view) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(label);
  title->setBuddy(view);
  layout->addWidget(title);
  layout->addWidget(view);
  return box;
}

// The SHA-256 of bytes in lower-case hex, as the report prints it.
QString Sha256Of(const std::string& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Sha256)
          .toHex());
}

}  // namespace

RoomsWindow::RoomsWindow(ReportWriter writeReport, QWidget* parent)
    : QMainWindow(parent),
      writeReport_(std::move(writeReport)),
      roomsModel_(new RoomsModel(this)),
      shownRooms_(new ShownRooms(*roomsModel_, this)),
      systemsModel_(new SystemsModel(this)),
      problemsModel_(new ProblemsModel(this)) {
  // The order matters: LoadRememberedRates and ShowRates write to the rates label made by
  // BuildViews, and ShowRates and ShowFigures enable actions made by BuildMenus.
  BuildViews();
  BuildMenus();
  LoadRememberedRates();
  ShowRates();
  setAcceptDrops(true);
  // The [*] is Qt's placeholder for the modified mark, which setWindowModified shows or hides. A
  // title set without it would lose the mark.
  setWindowTitle(QStringLiteral("Untitled[*] - ") + kProgramName);
  resize(RoomsSettings().value(QStringLiteral("WindowSize"), QSize(1000, 700)).toSize());
  connect(&undo_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });
  // Connected once here, before a future is ever given to the watcher, so that even a very quick
  // reading cannot finish unheard.
  connect(&loading_, &QFutureWatcher<LoadedSchedule>::finished, this, &RoomsWindow::Loaded);
  roomsModel_->SetEditRequest([this](std::size_t row, std::vector<std::string> fields) {
    // QUndoStack::push runs the command's redo at once, so pushing is what makes the edit. The
    // fields as they stand are copied in beside the new ones, which gives undo something to return
    // to.
    undo_.push(
        new CellEdit(*roomsModel_, row, schedule_->Rows()[row].row.fields, std::move(fields)));
  });
  connect(roomsModel_, &RoomsModel::rowChanged, this, &RoomsWindow::RowChanged);
  connect(roomsModel_, &RoomsModel::rowsChanged, this, &RoomsWindow::RowsChanged);
  ShowFigures();
}

// The models are children of the window and are deleted by the base class, after this class's own
// members, the schedules among them, have gone. Taking the schedule away from them first keeps
// them from pointing at freed rows in between.
RoomsWindow::~RoomsWindow() {
  // The models show the schedule until they are gone.
  roomsModel_->SetSchedule(nullptr);
  systemsModel_->SetSchedule(nullptr);
  problemsModel_->SetSchedule(nullptr);
}

void RoomsWindow::BuildViews() {
  titles_ = new QLabel;
  titles_->setObjectName(QStringLiteral("titles"));
  // Titles come from the schedule file, so text that looks like markup is shown as it was written.
  titles_->setTextFormat(Qt::PlainText);
  titles_->setVisible(false);

  rooms_ = new KeyboardView<QTableView>;
  lines_ = new LineHeader(rooms_);
  rooms_->setVerticalHeader(lines_);
  // The model goes in before any connection to the view's selection model, here and for the
  // systems below: setModel gives a view a new selection model, and a connection to an earlier one
  // would hear nothing.
  rooms_->setModel(shownRooms_);
  SetUpTable(*rooms_, QStringLiteral("Rooms"));
  // A click on a column's header sorts the rooms by it, again the other way, a third time back
  // to the file's order; the press still selects the column, for blocks of cells.
  QHeaderView* roomsHeader = rooms_->horizontalHeader();
  // Cleared before sorting is enabled, because setSortingEnabled sorts at once by the indicator's
  // column. With -1 the rooms start in the file's order.
  roomsHeader->setSortIndicator(-1, Qt::AscendingOrder);
  roomsHeader->setSortIndicatorClearable(true);
  rooms_->setSortingEnabled(true);
  // Made after setSortingEnabled, which drops the table's own link from a header press to
  // selecting the column.
  connect(roomsHeader, &QHeaderView::sectionPressed, rooms_, &QTableView::selectColumn);
  // Spans are kept by the view's row numbers, not by the rows themselves. After a sort the same
  // numbers hold other rows, so the notes are spanned afresh.
  connect(shownRooms_, &QAbstractItemModel::layoutChanged, this, &RoomsWindow::SpanNotes);
  rooms_->setItemDelegate(new NameDelegate(*roomsModel_, rooms_));
  rooms_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  // Enter after an edit moves down a row, as in a spreadsheet.
  connect(rooms_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Enter closes the editor with this hint. Tab, Escape or a click elsewhere closes it
            // with another one or none, and the current cell is then not moved down from here.
            if (hint != QAbstractItemDelegate::SubmitModelCache) {
              return;
            }
            const QModelIndex current = rooms_->currentIndex();
            if (current.isValid() && current.row() + 1 < shownRooms_->rowCount()) {
              rooms_->setCurrentIndex(current.siblingAtRow(current.row() + 1));
            }
          });

  systems_ = new KeyboardView<QTableView>;
  systems_->setModel(systemsModel_);
  SetUpTable(*systems_, QStringLiteral("Systems"));
  systems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A system is named in its first column; numbers beside it would say nothing, and measuring
  // them again whenever the Total row comes or goes took an edit past 5 ms.
  systems_->verticalHeader()->hide();
  connect(systems_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &RoomsWindow::SystemsChosen);

  filter_ = new QLineEdit;
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->setAccessibleName(QStringLiteral("Filter rooms"));
  filter_->setPlaceholderText(QStringLiteral("Filter rooms (Ctrl+Shift+F)"));
  filter_->setClearButtonEnabled(true);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    shownRooms_->SetText(text);
    FilterChanged();
  });
  showAll_ = new QPushButton(QStringLiteral("Show &All Rooms"));
  showAll_->setObjectName(QStringLiteral("showAll"));
  showAll_->setEnabled(false);
  connect(showAll_, &QPushButton::clicked, this, &RoomsWindow::ShowAllRooms);

  problems_ = new KeyboardView<QListView>;
  problems_->setModel(problemsModel_);
  problems_->setObjectName(QStringLiteral("problems"));
  problems_->setAccessibleName(QStringLiteral("Problems"));
  problems_->setUniformItemSizes(true);
  problems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Enter or a double click on an entry, as the style has items opened; a click too, as a
  // problems list is read: the arrows still move along the list without leaving it.
  connect(problems_, &QListView::activated, this, &RoomsWindow::GoToProblem);
  connect(problems_, &QListView::clicked, this, &RoomsWindow::GoToProblem);

  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(rooms_), static_cast<QAbstractItemView*>(systems_),
        static_cast<QAbstractItemView*>(problems_)}) {
    // Applied once the three views have their models.
    KeepCurrentCell(*view);
  }

  auto* lower = new QSplitter(Qt::Horizontal);
  lower->setObjectName(QStringLiteral("lowerSplitter"));
  lower->addWidget(Titled(QStringLiteral("S&ystems"), systems_));
  problemsBox_ = Titled(QStringLiteral("&Problems"), problems_);
  lower->addWidget(problemsBox_);
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 2);
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("splitter"));
  auto* roomsBox = Titled(QStringLiteral("&Rooms"), rooms_);
  // The title leaves its layout item, which is ours to delete once taken.
  const std::unique_ptr<QLayoutItem> titleItem(roomsBox->layout()->takeAt(0));
  auto* roomsTitle = titleItem->widget();
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(roomsTitle);
  titleRow->addStretch(1);
  titleRow->addWidget(filter_, 1);
  titleRow->addWidget(showAll_);
  // Takes the place the title had, above the table, so that the filter and its button stand on the
  // title's line.
  static_cast<QVBoxLayout*>(roomsBox->layout())->insertLayout(0, titleRow);
  findBar_ = new FindBar;
  connect(findBar_, &FindBar::findNext, this, &RoomsWindow::FindNext);
  connect(findBar_, &FindBar::replaceOne, this, &RoomsWindow::ReplaceNext);
  connect(findBar_, &FindBar::replaceAll, this, &RoomsWindow::ReplaceAll);
  connect(findBar_, &FindBar::closed, rooms_, [this] { rooms_->setFocus(); });
  roomsBox->layout()->addWidget(findBar_);
  splitter->addWidget(roomsBox);
  splitter->addWidget(lower);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(titles_);
  layout->addWidget(splitter, 1);
  setCentralWidget(central);
  // Where the user left the panes, kept for each user.
  for (QSplitter* each : {splitter, lower}) {
    // Looked up by object name, the same key closeEvent writes. Both splitters therefore need a
    // name of their own.
    RestoreSplitter(
        *each,
        RoomsSettings().value(QStringLiteral("Splitters/") + each->objectName()).toByteArray());
  }
  setTabOrder(filter_, rooms_);
  setTabOrder(rooms_, systems_);
  setTabOrder(systems_, problems_);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  statusBar()->addWidget(status_, 1);
  ratesLabel_ = new QLabel;
  ratesLabel_->setObjectName(QStringLiteral("rates"));
  statusBar()->addPermanentWidget(ratesLabel_);
  progress_ = new QProgressBar;
  progress_->setRange(0, 0);  // how far a reading has come is not known: busy
  progress_->setMaximumWidth(160);
  progress_->setAccessibleName(QStringLiteral("Reading the schedule"));
  progress_->setVisible(false);
  statusBar()->addPermanentWidget(progress_);
  // The keyboard starts in the rooms, not in the filter, which comes first in the tab order.
  rooms_->setFocus();
}

// Builds the menus and keeps the actions whose state changes later. ShowFigures sets them by what
// is open, and SetReading turns them off while a file is read, so a new action that needs a
// schedule has to be known to both.
void RoomsWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open = file->addAction(QStringLiteral("&Open..."), this, &RoomsWindow::OpenChosen);
  open->setShortcut(QKeySequence::Open);
  recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &RoomsWindow::FillRecentMenu);
  file->addSeparator();
  saveAction_ = file->addAction(QStringLiteral("&Save"), this, &RoomsWindow::Save);
  saveAction_->setShortcut(QKeySequence::Save);
  saveAsAction_ = file->addAction(QStringLiteral("Save &As..."), this, &RoomsWindow::SaveAs);
  saveAsAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
  exportAction_ =
      file->addAction(QStringLiteral("&Export Report (PDF)..."), this, &RoomsWindow::ExportReport);
  exportAction_->setObjectName(QStringLiteral("exportReport"));
  file->setToolTipsVisible(true);
  file->addSeparator();
  rateTableAction_ =
      file->addAction(QStringLiteral("Rate &Table..."), this, &RoomsWindow::ChooseRateTable);
  rateTableAction_->setObjectName(QStringLiteral("rateTable"));
  rateTableAction_->setToolTip(
      QStringLiteral("Rate the rooms by a table of your own (CSV), from now on."));
  builtInRatesAction_ =
      file->addAction(QStringLiteral("&Built-in Rate Table"), this, &RoomsWindow::UseBuiltInRates);
  builtInRatesAction_->setObjectName(QStringLiteral("builtInRates"));
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  // Actions made by the stack enable themselves as steps come and go. They are left out of
  // editActions_, since an open schedule alone does not mean there is a step to undo.
  undoAction_ = undo_.createUndoAction(this, QStringLiteral("&Undo"));
  undoAction_->setShortcut(QKeySequence::Undo);
  redoAction_ = undo_.createRedoAction(this, QStringLiteral("&Redo"));
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addAction(undoAction_);
  edit->addAction(redoAction_);
  edit->addSeparator();
  // Adds an Edit entry and enters it in editActions_, the list that ShowFigures and SetReading
  // switch as one. Undo, Redo and Next Problem are added without it because their state depends on
  // more than an open schedule.
  const auto add = [this, edit](const QString& label, const QString& name, QList<QKeySequence> keys,
                                auto slot) {
    QAction* action = edit->addAction(label, this, slot);
    action->setObjectName(name);
    action->setShortcuts(keys);
    editActions_.push_back(action);
    return action;
  };
  add(QStringLiteral("&Copy"), QStringLiteral("copy"), {QKeySequence::Copy}, &RoomsWindow::Copy);
  add(QStringLiteral("&Paste"), QStringLiteral("paste"), {QKeySequence::Paste},
      &RoomsWindow::Paste);
  add(QStringLiteral("C&lear Cells"), QStringLiteral("clearCells"), {QKeySequence::Delete},
      &RoomsWindow::ClearCells);
  add(QStringLiteral("Fill &Down"), QStringLiteral("fillDown"),
      {QKeySequence(Qt::CTRL | Qt::Key_D)}, &RoomsWindow::FillDown);
  edit->addSeparator();
  add(QStringLiteral("&Find..."), QStringLiteral("find"), {QKeySequence::Find},
      &RoomsWindow::StartFind);
  add(QStringLiteral("Find Ne&xt"), QStringLiteral("findNext"), {QKeySequence::FindNext},
      &RoomsWindow::FindNext);
  add(QStringLiteral("R&eplace..."), QStringLiteral("replace"),
      {QKeySequence(Qt::CTRL | Qt::Key_H)}, &RoomsWindow::StartReplace);
  edit->addSeparator();
  add(QStringLiteral("&Insert Room"), QStringLiteral("insertRoom"),
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
      &RoomsWindow::InsertRoom);
  add(QStringLiteral("De&lete Rooms"), QStringLiteral("deleteRooms"),
      {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &RoomsWindow::DeleteRooms);
  add(QStringLiteral("D&uplicate Room"), QStringLiteral("duplicateRoom"), {},
      &RoomsWindow::DuplicateRooms);
  edit->addSeparator();
  add(QStringLiteral("Apply &Suggestion"), QStringLiteral("applySuggestion"),
      {QKeySequence(Qt::CTRL | Qt::Key_Period)}, &RoomsWindow::ApplySuggestion);
  add(QStringLiteral("Apply &All Suggestions Like It"), QStringLiteral("applyAllSuggestions"), {},
      &RoomsWindow::ApplyAllSuggestions);
  edit->addSeparator();
  // Kept out of editActions_: it needs a problem to go to, not just an open schedule.
  nextProblemAction_ =
      edit->addAction(QStringLiteral("&Next Problem"), this, &RoomsWindow::NextProblem);
  nextProblemAction_->setShortcut(QKeySequence(Qt::Key_F8));
  nextProblemAction_->setShortcutContext(Qt::WindowShortcut);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  QAction* filter = view->addAction(QStringLiteral("&Filter Rooms"), this, [this] {
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
  });
  filter->setObjectName(QStringLiteral("filterRooms"));
  filter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  view->addAction(QStringLiteral("Show &All Rooms"), this, &RoomsWindow::ShowAllRooms);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* about =
      help->addAction(QStringLiteral("&About Ventorix Room Schedule"), this, &RoomsWindow::About);
  about->setObjectName(QStringLiteral("about"));
}

void RoomsWindow::About() {
  QMessageBox::about(this, QStringLiteral("About ") + kProgramName,
                     QStringLiteral("%1 %2\nThe rooms of a ventilation schedule, their outdoor "
                                    "air and their air systems, as ventorix-schedule works "
                                    "them out.")
                         .arg(kProgramName, QStringLiteral(VENTORIX_VERSION)));
}

void RoomsWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles().Files();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The number is put in first and the file name last, so a % in a name is not taken for a
    // placeholder. An & in the name is doubled, since a menu would read a single one as marking a
    // shortcut letter: "A&B.csv" as the first entry becomes "&1 A&&B.csv".
    const QString label =
        QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&"));
    // The path is captured by value, as the list of files is gone by the time the entry is chosen.
    QAction* action = recentMenu_->addAction(label, this, [this, path] { Open(path); });
    action->setToolTip(path);
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

bool RoomsWindow::IsLoading() const {
  return loading_.isRunning();
}

void RoomsWindow::OpenChosen() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Open Schedule"), QFileInfo(path_).absolutePath(),
      QStringLiteral("Schedules (*.csv *.xlsx);;CSV files (*.csv);;Workbooks (*.xlsx);;"
                     "All files (*)"));
  if (!path.isEmpty()) {
    Open(path);
  }
}

// Starts a reading and returns; true says that it has begun, not that the file could be read. The
// outcome arrives in Loaded, which ends with loadFinished. False means a reading was already going
// on, or the user chose to stay with unsaved changes. The loading test comes first, so nobody is
// asked about saving for an open that would be turned down anyway.
bool RoomsWindow::Open(const QString& path) {
  if (IsLoading() || !MaybeSave()) {
    return false;
  }
  loadingPath_ = path;
  // The path and the shared pointer to the rates are copied into the task, so the thread does not
  // read this window's members.
  loading_.setFuture(QtConcurrent::run(&LoadSchedule, path, rates_));
  SetReading(true);
  // The first rows are read here, in the window's own thread, and shown until the whole file is
  // in. schedule_ still holds the earlier schedule meanwhile, so what the models show and what
  // schedule_ holds can differ during a reading. Where no first rows come back, the earlier
  // schedule stays in sight.
  if ((firstRows_ = LoadFirstRows(path, rates_))) {
    Present(firstRows_.get());
  }
  // Whether a reading is going on is asked when the delay has passed, so a file read within half a
  // second never shows the bar.
  QTimer::singleShot(kProgressDelayMs, this, [this] { progress_->setVisible(IsLoading()); });
  return true;
}

// Switches the window between reading and ready. When reading ends, the state is worked out anew
// from schedule_ and undo_, so both must already be what they are to be: Show calls this last but
// for the columns, and Loaded calls it after putting the earlier schedule back.
void RoomsWindow::SetReading(bool reading) {
  rooms_->setEditTriggers(reading ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
  undoAction_->setEnabled(!reading && undo_.canUndo());
  redoAction_->setEnabled(!reading && undo_.canRedo());
  // The schedule being read is rated by the table it was started with.
  rateTableAction_->setEnabled(!reading);
  builtInRatesAction_->setEnabled(!reading && rates_ != nullptr);
  // Must come before the block below: ShowFigures enables actions and writes the status by
  // schedule_, the earlier schedule, and the block then turns them off and puts the reading's text
  // in its place.
  ShowFigures();
  if (reading) {
    for (QAction* action : {saveAction_, saveAsAction_, exportAction_, nextProblemAction_}) {
      action->setEnabled(false);
    }
    for (QAction* action : editActions_) {
      action->setEnabled(false);
    }
    status_->setText(QStringLiteral("Reading %1...").arg(QFileInfo(loadingPath_).fileName()));
  }
}

// Runs in the window's thread when the background reading has ended. On failure the window goes
// back to the schedule it had: Open cleared neither schedule_ nor undo_, so the earlier rows,
// their undo steps and the modified mark are still there, even if the user had chosen to discard
// the changes.
void RoomsWindow::Loaded() {
  progress_->setVisible(false);
  LoadedSchedule loaded = loading_.result();
  if (loaded.failure) {
    const schedule::ReadStop& stop = *loaded.failure;
    QMessageBox box(QMessageBox::Warning, kProgramName,
                    QStringLiteral("%1 can't be opened.").arg(QFileInfo(loadingPath_).fileName()),
                    QMessageBox::Ok, this);
    const QString message = QString::fromStdString(stop.message);
    // A line of 0 or less means the failure belongs to no one line, and the message then stands
    // alone.
    box.setInformativeText(stop.line > 0 ? QStringLiteral("Line %1: %2").arg(stop.line).arg(message)
                                         : message);
    // Needed only if the first rows took the earlier schedule's place in the views. The models are
    // moved off them before they are freed; with no earlier schedule, Present is given null and
    // empties the views.
    if (firstRows_) {
      Present(schedule_.get());  // what was shown before
      firstRows_.reset();
    }
    // Before the box, so that the window behind it is already in its ready state while the box
    // waits for an answer.
    SetReading(false);
    box.exec();
  } else {
    Show(std::move(loaded.schedule), loadingPath_, loaded.sha256);
  }
  emit loadFinished();
}

// Makes a schedule that was read the current one, with its path and the hash of its bytes. Nothing
// of the earlier document may carry over: its undo steps name rows by position, and its answer
// about saving with problems was given for other rows.
void RoomsWindow::Show(std::shared_ptr<RoomSchedule> schedule, const QString& path,
                       const QString& sha256) {
  undo_.clear();
  sha256_ = sha256;
  savingWithProblemsAsked_ = false;
  schedule_ = std::move(schedule);
  Present(schedule_.get());
  // Freed after Present, when the models no longer show the first rows.
  firstRows_.reset();
  path_ = QFileInfo(path).absoluteFilePath();
  // Remembered because saving a schedule in place would replace the workbook: Save turns to Save
  // As while this is set, and SaveTo refuses the workbook's own path.
  fromWorkbook_ = IsWorkbookFile(QFile::encodeName(path_).toStdString());
  setWindowFilePath(path_);
  setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] - ") + kProgramName);
  setWindowModified(false);
  RecentFiles().Add(path_);
  SetReading(false);
  // After Present, since the headers have columns to restore only once a schedule is shown, and
  // Present's fitting to contents would otherwise undo the restored widths.
  RestoreTablesColumns();
}

void RoomsWindow::RestoreTablesColumns() {
  // Done for the first schedule of the window alone. Later ones keep the widths Present fits to
  // their contents, rather than jumping back to those saved at the last close.
  if (columnsRestored_) {
    return;
  }
  columnsRestored_ = true;
  for (QTableView* table : {rooms_, systems_}) {
    // A state of another kind leaves the columns fitted to their contents.
    RestoreColumns(
        *table->horizontalHeader(),
        RoomsSettings().value(QStringLiteral("Headers/") + table->objectName()).toByteArray());
  }
}

// Points the three models at one schedule, or at none if null, and resets what hangs on the rows:
// titles, line labels, filters, spans and widths. It leaves schedule_ alone, which lets Open show
// first rows that are not the current document. The caller keeps the schedule alive until the next
// Present.
void RoomsWindow::Present(RoomSchedule* shown) {
  roomsModel_->SetSchedule(shown);
  systemsModel_->SetSchedule(shown);
  problemsModel_->SetSchedule(shown);
  const QString titles = shown != nullptr ? TitleText(shown->Head()) : QString();
  titles_->setText(titles);
  titles_->setVisible(!titles.isEmpty());
  lines_->SetWidestLabels(WidestLineLabels(shown));
  ShowAllRooms();
  SpanNotes();
  rooms_->resizeColumnsToContents();
  systems_->resizeColumnsToContents();
}

void RoomsWindow::SpanNotes() {
  // Clears the spans of the whole table, as they may stand at rows that now hold something else.
  // Notes that are filtered out are passed over in SpanNote.
  rooms_->clearSpans();
  const RoomSchedule* shown = roomsModel_->Schedule();
  if (shown == nullptr) {
    return;
  }
  // The schedule's rows, not the table's: a row's place in the table costs a walk through the
  // proxy, which took a fifth of a sort of 100,000 rooms (bench/rooms_bench), and notes are few.
  const auto& rows = shown->Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].reading.kind == schedule::RowKind::Note) {
      SpanNote(row);
    }
  }
}

void RoomsWindow::SystemsChosen() {
  std::vector<std::string> names;
  // Asks the model for the schedule in sight, which during a reading may be the first rows and not
  // schedule_.
  if (const RoomSchedule* shown = roomsModel_->Schedule()) {
    const auto& systems = shown->Systems().Systems();
    // A cell selected stands for its system; the Total row for none.
    for (const QModelIndex& cell : systems_->selectionModel()->selectedIndexes()) {
      // The table's rows stand in the order of Systems(), so a row number past its end is the
      // Total row. With 5 systems, rows 0 to 4 are systems and row 5 is passed over.
      if (static_cast<std::size_t>(cell.row()) < systems.size()) {
        names.push_back(systems[static_cast<std::size_t>(cell.row())].Name());
      }
    }
  }
  // An empty list lifts the choice of systems, as ShowAllRooms uses it. Several selected cells of
  // one system put its name in more than once.
  shownRooms_->SetSystems(names);
  FilterChanged();
}

void RoomsWindow::FilterChanged() {
  // The filter changes which view row a note stands in, so its span has to be set again.
  SpanNotes();
  showAll_->setEnabled(shownRooms_->Filtered());
}

void RoomsWindow::StartFind() {
  findBar_->StartFind();
}

void RoomsWindow::StartReplace() {
  findBar_->StartReplace();
}

bool RoomsWindow::HoldsFound(const QModelIndex& cell) const {
  // Computed columns have no field and are never a match, as nothing could be replaced in them.
  // The edit text is searched, the same text that ReplaceNext and ReplaceAll change.
  return roomsModel_->FieldAt(cell.column()) &&
         cell.data(Qt::EditRole).toString().contains(findBar_->Text(), findBar_->Case());
}

// Moves to the next cell holding the text and tells whether there was one. Rooms that are filtered
// out are not searched, and the order is that of the table as sorted.
bool RoomsWindow::FindNext() {
  const int rows = shownRooms_->rowCount();
  const int columns = shownRooms_->columnCount();
  if (!schedule_ || findBar_->Text().isEmpty() || rows == 0) {
    return false;
  }
  // The cells in reading order from the one after the current, round again to it.
  const QModelIndex current = rooms_->currentIndex();
  const long long cells = static_cast<long long>(rows) * columns;
  const long long start = current.isValid() ? current.row() * columns + current.column() : -1;
  for (long long step = 1; step <= cells; ++step) {
    // Cells are numbered along the rows. With 3 rows of 4 columns and the current cell at row 1,
    // column 2, start is 6: step 1 looks at 7 (row 1, column 3), step 6 wraps to 0, and step 12
    // comes back to 6, the current cell itself. With no current cell, start is -1 and step 1 looks
    // at cell 0.
    const long long at = (start + step) % cells;
    const QModelIndex cell =
        shownRooms_->index(static_cast<int>(at / columns), static_cast<int>(at % columns));
    if (HoldsFound(cell)) {
      rooms_->setCurrentIndex(cell);
      rooms_->scrollTo(cell);
      return true;
    }
  }
  statusBar()->showMessage(
      QStringLiteral("No cell of the rooms shown holds \"%1\".").arg(findBar_->Text()), 4000);
  return false;
}

// Replaces in the current cell if it holds the text, then moves to the next match. From a cell
// without a match it merely finds, so the user sees a cell before it is changed. Every occurrence
// within the cell is replaced at once.
void RoomsWindow::ReplaceNext() {
  const QModelIndex current = rooms_->currentIndex();
  if (schedule_ && current.isValid() && !findBar_->Text().isEmpty() && HoldsFound(current)) {
    QString replaced = current.data(Qt::EditRole).toString();
    replaced.replace(findBar_->Text(), findBar_->Replacement(), findBar_->Case());
    EditCells({{shownRooms_->mapToSource(current), replaced}}, QStringLiteral("Replace"));
  }
  FindNext();
}

void RoomsWindow::ReplaceAll() {
  if (!schedule_ || findBar_->Text().isEmpty()) {
    return;
  }
  // The matches are gathered first, as cells of the model, and changed together afterwards.
  // Editing inside the loop could move or hide rows under a sort or filter while they are being
  // counted through, and would make a step to undo for each cell.
  std::vector<std::pair<QModelIndex, QString>> cells;
  for (int row = 0; row < shownRooms_->rowCount(); ++row) {
    for (int column = 0; column < shownRooms_->columnCount(); ++column) {
      const QModelIndex cell = shownRooms_->index(row, column);
      if (HoldsFound(cell)) {
        QString replaced = cell.data(Qt::EditRole).toString();
        replaced.replace(findBar_->Text(), findBar_->Replacement(), findBar_->Case());
        cells.emplace_back(shownRooms_->mapToSource(cell), replaced);
      }
    }
  }
  EditCells(cells, QStringLiteral("Replace All"));
  statusBar()->showMessage(cells.size() == 1
                               ? QStringLiteral("Replaced in 1 cell.")
                               : QStringLiteral("Replaced in %1 cells.").arg(cells.size()),
                           4000);
}

void RoomsWindow::ShowAllRooms() {
  // Clearing the text and the selection runs the slots connected to them, which change the filter
  // on their own; the calls below cover the cases where neither signal comes.
  filter_->clear();
  systems_->selectionModel()->clearSelection();
  // A new schedule in the Systems table lets its selection go without a word.
  shownRooms_->SetSystems({});
  FilterChanged();
}

// Turns a cell of roomsModel_ into the table's own cell, lifting the filter if it hides the row.
// An invalid cell gives an invalid one back, so callers can pass on the result of a lookup and
// test once.
QModelIndex RoomsWindow::Reveal(const QModelIndex& modelCell) {
  if (!modelCell.isValid()) {
    return {};
  }
  QModelIndex cell = shownRooms_->mapFromSource(modelCell);
  if (!cell.isValid()) {
    ShowAllRooms();
    cell = shownRooms_->mapFromSource(modelCell);
  }
  return cell;
}

// Sets the span of one row by its present kind. It is called for changed rows as well as for
// notes, since an edit can turn a note into something else or move where its text begins.
void RoomsWindow::SpanNote(std::size_t row) {
  const QModelIndex first = shownRooms_->IndexOf(row, 0);
  if (!first.isValid()) {
    return;
  }
  const int viewRow = first.row();
  const int columns = roomsModel_->columnCount();
  for (int column = 0; column < columns; ++column) {
    if (rooms_->columnSpan(viewRow, column) > 1) {
      // An earlier span goes first, also for a row that is no longer a note: left in place, it
      // would cover the cells to its right.
      rooms_->setSpan(viewRow, column, 1, 1);
    }
  }
  const schedule::ScheduleRow& shown = roomsModel_->Schedule()->Rows()[row];
  if (shown.reading.kind != schedule::RowKind::Note) {
    return;
  }
  // A note is one text, read across the row from where it stands.
  for (std::size_t field = 0; field < shown.row.fields.size(); ++field) {
    const auto column = roomsModel_->ViewColumnOf(field);
    if (column && !QString::fromStdString(shown.row.fields[field]).trimmed().isEmpty()) {
      // With 9 columns and the note's first text in column 2, the span covers 9 - 2 = 7 columns.
      // In the last column there is nothing to its right to cover, and no span is set.
      if (columns - *column > 1) {
        rooms_->setSpan(viewRow, *column, 1, columns - *column);
      }
      return;
    }
  }
}

namespace {

// Widens the cell's column where its text and icon no longer fit: measured one cell at a time,
// never the whole column, so that an edit stays quick at 100,000 rooms.
void FitCell(QTableView& table, const QModelIndex& cell) {
  // The grid line takes a pixel of the column that the size hint does not count. The column is
  // only ever widened here, so a shorter text leaves it as it is.
  const int wanted = table.sizeHintForIndex(cell).width() + (table.showGrid() ? 1 : 0);
  if (wanted > table.columnWidth(cell.column())) {
    table.setColumnWidth(cell.column(), wanted);
  }
}

void FitRow(QTableView& table, int row) {
  if (row < 0 || row >= table.model()->rowCount()) {
    return;
  }
  for (int column = 0; column < table.model()->columnCount(); ++column) {
    // Cells under a span are left out: a note's text runs across the row, and measuring it would
    // stretch one column to the whole length of the note.
    if (table.columnSpan(row, column) == 1) {
      FitCell(table, table.model()->index(row, column));
    }
  }
}

}  // namespace

// Widens columns for changed rows, in the rooms and in the systems they touch. Measuring is the
// costly part, so it is bounded twice: by what is in sight and by a count, 64 rooms and 16
// systems.
void RoomsWindow::FitColumns(const std::vector<std::size_t>& rows) {
  // The rows in sight alone: a paste of thousands measures a screenful, not every row.
  const int height = rooms_->viewport()->height();
  int fitted = 0;
  for (std::size_t i = 0; i < rows.size() && fitted < 64; ++i) {
    const QModelIndex first = shownRooms_->IndexOf(rows[i], 0);
    if (!first.isValid()) {
      continue;
    }
    const int viewRow = first.row();
    const int top = rooms_->rowViewportPosition(viewRow);
    // A row partly in sight counts: with its top at -20 and a height of 28 its lower edge is at 8,
    // so it is measured. A single changed row is measured wherever it stands, since one costs
    // little.
    if (rows.size() == 1 || (top + rooms_->rowHeight(viewRow) >= 0 && top < height)) {
      FitRow(*rooms_, viewRow);
      ++fitted;
    }
  }
  // The systems touched, a few dozen at most: after a change of many rows every system
  // counts as touched.
  const auto& touched = schedule_->Systems().Touched();
  const int systemsHeight = systems_->viewport()->height();
  for (std::size_t i = 0, shown = 0; i < touched.size() && shown < 16; ++i) {
    const int row = static_cast<int>(touched[i]);
    const int top = systems_->rowViewportPosition(row);
    if (touched.size() == 1 || (top + systems_->rowHeight(row) >= 0 && top < systemsHeight)) {
      FitRow(*systems_, row);
      ++shown;
    }
  }
}

// Brings the other panes up to date after one row was read again. The systems come first, because
// FitColumns measures their cells and must find the new figures.
void RoomsWindow::RowChanged(std::size_t row) {
  systemsModel_->Update();
  problemsModel_->RowChanged(row);
  SpanNote(row);
  FitColumns({row});
  ShowFigures();
}

// As RowChanged, for many rows at once. When rows came or went the list is empty, so no room is
// spanned or measured here, while the systems, problems and figures are still renewed.
void RoomsWindow::RowsChanged(const std::vector<std::size_t>& rows) {
  systemsModel_->Update();
  problemsModel_->RowsChanged();
  for (const std::size_t row : rows) {
    SpanNote(row);
  }
  FitColumns(rows);
  ShowFigures();
}

// Derives the status text, the Problems pane and the state of most actions from schedule_ alone,
// so it can be called after any change and in any order with others. It knows nothing of a reading
// going on; SetReading turns the actions off after calling it.
void RoomsWindow::ShowFigures() {
  const bool open = schedule_ != nullptr;
  status_->setText(open ? QString::fromStdString(StatusText(*schedule_))
                        : QStringLiteral("Open a room schedule (CSV or .xlsx) to see its rooms."));
  saveAction_->setEnabled(open);
  saveAsAction_->setEnabled(open);
  for (QAction* action : editActions_) {
    action->setEnabled(open);
  }
  // A screen reader hears the number of problems with the list's name, and again as it
  // changes.
  const QString problemsName =
      QStringLiteral("Problems (%1)").arg(open ? schedule_->Problems() : 0);
  // Set only on a change, as each setting is announced to screen readers and most edits leave the
  // number as it was.
  if (problems_->accessibleName() != problemsName) {
    problems_->setAccessibleName(problemsName);
  }
  // The Problems pane takes room only when it has entries.
  problemsBox_->setVisible(open && schedule_->Problems() > 0);
  nextProblemAction_->setEnabled(open && schedule_->Problems() > 0);
  const bool complete = open && schedule_->Complete();
  // The report needs a complete schedule. The tool tip set below says why the action is off, which
  // a greyed entry alone would not.
  exportAction_->setEnabled(complete);
  if (!open) {
    exportAction_->setToolTip(QStringLiteral("Open a schedule to export its report."));
  } else if (!complete) {
    const std::size_t problems = schedule_->Problems();
    exportAction_->setToolTip(
        QStringLiteral("The report needs every room: put right the %1 first (Edit > Next Problem).")
            .arg(problems == 1 ? QStringLiteral("problem")
                               : QStringLiteral("%1 problems").arg(problems)));
  } else {
    exportAction_->setToolTip(QStringLiteral("Write the rooms and systems as a PDF report."));
  }
}

void RoomsWindow::GoToProblem(const QModelIndex& entry) {
  if (const auto row = problemsModel_->RowAt(entry.row())) {
    SelectFault(*row);
  }
}

void RoomsWindow::SelectFault(std::size_t row) {
  // The faulty row may be filtered out; Reveal then shows all rooms, so a problem can be reached
  // whatever the filter.
  const QModelIndex cell = Reveal(roomsModel_->FaultIndex(row));
  if (!cell.isValid()) {
    return;
  }
  // The keyboard first, so that the cell is heard as it becomes current.
  rooms_->setFocus(Qt::OtherFocusReason);
  rooms_->setCurrentIndex(cell);
  rooms_->scrollTo(cell);
  // Keeps the problems list on the same entry when the jump came from Next Problem rather than
  // from the list.
  problems_->selectionModel()->setCurrentIndex(problemsModel_->index(problemsModel_->EntryOf(row)),
                                               QItemSelectionModel::ClearAndSelect);
}

void RoomsWindow::NextProblem() {
  if (!schedule_ || schedule_->BadRows().empty()) {
    return;
  }
  const QModelIndex current = rooms_->currentIndex();
  const auto& bad = schedule_->BadRows();
  auto next = bad.begin();
  if (current.isValid()) {
    // The bad rows are ordered by their place in the schedule, and the search starts strictly
    // after the current one. With bad rows 3, 8 and 12, row 8 leads to 12, and 12 leads round to
    // 3. In a sorted table the jumps therefore still follow the schedule's order.
    next = bad.upper_bound(shownRooms_->RowAt(current.row()));
    if (next == bad.end()) {
      next = bad.begin();  // round again from the top
    }
  }
  SelectFault(*next);
}

// True means go on with the save: there are no problems, the user agreed now, or agreed earlier
// for this schedule. Show forgets that answer when another schedule is opened.
bool RoomsWindow::SaveDespiteProblems() {
  if (!schedule_ || schedule_->Problems() == 0 || savingWithProblemsAsked_) {
    return true;
  }
  const std::size_t problems = schedule_->Problems();
  QMessageBox box(QMessageBox::Warning, kProgramName,
                  problems == 1
                      ? QStringLiteral("The schedule has 1 problem left.")
                      : QStringLiteral("The schedule has %1 problems left.").arg(problems),
                  QMessageBox::Save | QMessageBox::Cancel, this);
  box.setInformativeText(
      QStringLiteral("Rows with problems are saved as they stand; the report needs them put "
                     "right (Edit > Next Problem)."));
  box.button(QMessageBox::Save)->setText(QStringLiteral("Save Anyway"));
  box.setDefaultButton(QMessageBox::Cancel);
  if (box.exec() != QMessageBox::Save) {
    return false;
  }
  savingWithProblemsAsked_ = true;  // once: the next save of the same schedule does not ask
  return true;
}

// Tells whether the changes are now saved, which MaybeSave needs before it lets them go. SaveAs
// gives no answer of its own, so there the modified mark is read: SaveTo clears it on success, and
// a cancelled or failed save leaves it set.
bool RoomsWindow::Save() {
  if (path_.isEmpty() || fromWorkbook_) {
    SaveAs();
    return !isWindowModified();
  }
  return SaveDespiteProblems() && SaveTo(path_);
}

void RoomsWindow::SaveAs() {
  if (!schedule_) {
    return;
  }
  // A schedule from a workbook is offered a name of its own beside it, as CSV.
  const QString suggested = fromWorkbook_
                                ? QFileInfo(path_).path() + QLatin1Char('/') +
                                      QFileInfo(path_).completeBaseName() + QStringLiteral(".csv")
                                : path_;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save Schedule As"), suggested,
      QStringLiteral("CSV files (*.csv);;Workbooks (*.xlsx);;All files (*)"));
  if (!path.isEmpty() && SaveDespiteProblems()) {
    // A name without an extension is given the one its type has.
    SaveTo(QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path);
  }
}

// Writes the schedule and makes the path its new home. The questions and the making of the bytes
// come before the file is touched, and path_, sha256_ and the clean mark change only after the
// write has succeeded, so every early return leaves the document as it was.
bool RoomsWindow::SaveTo(const QString& path) {
  if (!schedule_) {
    return false;
  }
  // Set when the reading stopped part of the way: the rows after that line are not in memory, and
  // writing over the same file would drop them.
  if (const auto& stop = schedule_->Stop()) {
    const auto answer = QMessageBox::question(
        this, kProgramName,
        QStringLiteral("The file could be read only up to line %1; saving leaves out the rest. "
                       "Save anyway?")
            .arg(stop->line),
        QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Save) {
      return false;
    }
  }
  // Compared in absolute form, the form path_ is kept in, so a relative way of naming the same
  // workbook is recognised too.
  if (fromWorkbook_ && QFileInfo(path).absoluteFilePath() == path_) {
    QMessageBox box(QMessageBox::Warning, kProgramName,
                    QStringLiteral("%1 is the workbook the schedule came from.")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Ok, this);
    box.setInformativeText(
        QStringLiteral("Saving over it would lose its other sheets and its formulas: save the "
                       "schedule under another name, as CSV or as a workbook (.xlsx)."));
    box.exec();
    return false;
  }
  std::string error;
  const std::optional<std::string> saved = SavedBytes(path, error);
  if (!saved) {
    QMessageBox box(QMessageBox::Critical, kProgramName,
                    QStringLiteral("%1 could not be saved.").arg(QFileInfo(path).fileName()),
                    QMessageBox::Ok, this);
    box.setInformativeText(QString::fromStdString(error) +
                           QStringLiteral("\nThe schedule is as it was."));
    box.exec();
    return false;
  }
  const std::string& bytes = *saved;
  // QSaveFile writes to a temporary file and puts it in place at commit. A failure on the way,
  // such as a full disk, leaves the earlier file whole.
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written) {
    QMessageBox box(QMessageBox::Critical, kProgramName,
                    QStringLiteral("%1 could not be saved.").arg(QFileInfo(path).fileName()),
                    QMessageBox::Ok, this);
    box.setInformativeText(file.errorString() + QStringLiteral("\nThe schedule is as it was."));
    box.exec();
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  // Hashed from the bytes just written, so that a report made now names this file without reading
  // it again.
  sha256_ = Sha256Of(bytes);
  fromWorkbook_ = false;  // the file is the schedule alone now, as it was saved
  setWindowFilePath(path_);
  setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] - ") + kProgramName);
  // Marks this point of the undo steps as the saved one. Undoing past it shows the window as
  // modified again, and redoing back to it clears the mark, through cleanChanged.
  undo_.setClean();
  setWindowModified(false);
  RecentFiles().Add(path_);
  return true;
}

// Makes the bytes a save under this name would write: a workbook where the name says so, else CSV.
// None comes back when the workbook could not be made, with the reason in error; the CSV way
// leaves error untouched. ExportReportTo uses it as well, so that the hash it prints is that of
// what Save writes.
std::optional<std::string> RoomsWindow::SavedBytes(const QString& path, std::string& error) const {
  if (schedule::IsWorkbookName(QFile::encodeName(path).toStdString())) {
    return ScheduleWorkbookBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete(),
                                 error);
  }
  return ScheduleBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete());
}

void RoomsWindow::ExportReport() {
  if (!schedule_ || !schedule_->Complete()) {
    return;
  }
  const QString suggested = QFileInfo(path_).path() + QLatin1Char('/') +
                            QFileInfo(path_).completeBaseName() + QStringLiteral(".pdf");
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Report"),
                                                    suggested, QStringLiteral("PDF files (*.pdf)"));
  if (!path.isEmpty()) {
    ExportReportTo(path);
  }
}

// Writes the report of the schedule as it stands, unsaved changes included, and tells whether it
// was written. Completeness is tested again here, since this can be called without the menu action
// that is off for an incomplete schedule.
bool RoomsWindow::ExportReportTo(const QString& path) {
  if (!schedule_ || !schedule_->Complete()) {
    return false;
  }
  // The report names the bytes it was made from: the file as opened or last saved, or with
  // changes not saved, the bytes Save would write, and the file's name says so.
  QString name = QFileInfo(path_).fileName();
  QString sha256 = sha256_;
  std::optional<std::string> unsaved;
  if (!undo_.isClean()) {
    std::string error;
    unsaved = SavedBytes(path_, error);
    if (!unsaved) {
      // Where the workbook's bytes can't be made, the hash is taken from the CSV form instead, and
      // the export still goes ahead.
      unsaved = ScheduleBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete());
    }
    name += QStringLiteral(" with unsaved changes");
    sha256 = Sha256Of(*unsaved);
  }
  // A room put in here has no line in the file as opened (line 0): the report then names rows
  // by their lines in the schedule as Save writes it, read again from those bytes.
  const auto& rows = schedule_->Rows();
  const bool linesMoved =
      std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.row.line <= 0; });
  std::optional<schedule::ScheduleDocument> asSaved;
  if (linesMoved) {
    std::string bytes = ScheduleBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete());
    // The stream reads straight from bytes, which must stay in place until fclose; both are kept
    // within this block. If the stream can't be opened or the text isn't read as a document,
    // asSaved stays empty and the schedule's own document is used below.
    std::FILE* input = fmemopen(bytes.data(), bytes.size(), "rb");
    if (input != nullptr) {
      auto read = schedule::ReadScheduleDocument(input, schedule_->Rules());
      std::fclose(input);
      if (auto* document = std::get_if<schedule::ScheduleDocument>(&read)) {
        asSaved = std::move(*document);
      }
    }
  }
  if (const auto error = writeReport_(asSaved ? *asSaved : schedule_->Document(),
                                      ReportSource{name, sha256, rates_}, path)) {
    QMessageBox box(QMessageBox::Warning, kProgramName,
                    QStringLiteral("The report could not be written."), QMessageBox::Ok, this);
    box.setInformativeText(*error);
    box.exec();
    return false;
  }
  return true;
}

void RoomsWindow::ChooseRateTable() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Rate Table"), QFileInfo(RememberedRates().Path()).absolutePath(),
      QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (!path.isEmpty()) {
    UseRateTable(path);
  }
}

// Reads a table, rates the rooms by it, and only then remembers its path. A table with faults, or
// one the open schedule can't be read with, is thus not picked up again at the next start.
bool RoomsWindow::UseRateTable(const QString& path) {
  auto read = ReadUserRates(QFile::encodeName(path).toStdString());
  if (const auto* faults = std::get_if<std::vector<std::string>>(&read)) {
    QStringList lines;
    for (const std::string& fault : *faults) {
      lines.push_back(QString::fromStdString(schedule::Utf8Text(fault)));
    }
    QMessageBox box(
        QMessageBox::Warning, kProgramName,
        QStringLiteral("%1 can't be used as a rate table.").arg(QFileInfo(path).fileName()),
        QMessageBox::Ok, this);
    box.setInformativeText(
        lines.join(QLatin1Char('\n')) +
        QStringLiteral("\nThe rooms are rated as before, by %1.").arg(RatesText(rates_.get())));
    box.exec();
    return false;
  }
  if (!ApplyRates(std::get<std::shared_ptr<const schedule::RateLookup>>(std::move(read)))) {
    return false;
  }
  RememberedRates().Remember(path);
  return true;
}

// Null rates stand for the built-in table. The empty path remembered makes LoadRememberedRates
// return at once when the program next starts.
void RoomsWindow::UseBuiltInRates() {
  if (ApplyRates(nullptr)) {
    RememberedRates().Remember(QString());
  }
}

// Applies a table for this window without remembering it, unlike UseRateTable and UseBuiltInRates.
bool RoomsWindow::SetRates(std::shared_ptr<const schedule::RateLookup> rates) {
  return ApplyRates(std::move(rates));
}

// Rates the open schedule anew and takes the table over, or changes nothing and returns false. The
// new schedule is built beside the old one, so a failure leaves the rooms, the undo steps and
// rates_ as they were. With no schedule open the table is just kept for the next reading.
bool RoomsWindow::ApplyRates(std::shared_ptr<const schedule::RateLookup> rates) {
  if (IsLoading()) {
    return false;  // the schedule being read is rated by the table it was started with
  }
  if (schedule_) {
    auto rated = RatedAnew(*schedule_, rates);
    if (const auto* why = std::get_if<std::string>(&rated)) {
      QMessageBox box(
          QMessageBox::Warning, kProgramName,
          QStringLiteral("The schedule can't be read with %1.").arg(RatesText(rates.get())),
          QMessageBox::Ok, this);
      box.setInformativeText(
          QString::fromStdString(schedule::Utf8Text(*why)) +
          QStringLiteral("\nThe rooms are rated as before, by %1.").arg(RatesText(rates_.get())));
      box.exec();
      return false;
    }
    // The steps to undo hold rows as the earlier table read them: they go, and changes not
    // saved stay so.
    const bool modified = isWindowModified();
    // Clearing the stack counts as returning to the clean state, which by cleanChanged would take
    // the modified mark away. The mark is therefore read before, and resetClean leaves the stack
    // with no clean state, so ExportReportTo still sees unsaved changes until a save sets one.
    undo_.clear();
    if (modified) {
      undo_.resetClean();
    }
    setWindowModified(modified);
    schedule_ = std::get<std::shared_ptr<RoomSchedule>>(std::move(rated));
    Present(schedule_.get());
  }
  rates_ = std::move(rates);
  ratesNote_.clear();
  ShowRates();
  ShowFigures();
  return true;
}

// Takes up the table chosen in an earlier session. With faults, rates_ stays null, so the built-in
// table is used, and the note and tip tell what happened. The remembered path is not erased: a
// table that is back in its place is found at the next start.
void RoomsWindow::LoadRememberedRates() {
  const QString path = RememberedRates().Path();
  if (path.isEmpty()) {
    return;
  }
  auto read = ReadUserRates(QFile::encodeName(path).toStdString());
  if (const auto* faults = std::get_if<std::vector<std::string>>(&read)) {
    // Said beside the table's name, and whole in its tip: a window that opens with a box is in
    // the way of a table that merely moved.
    QStringList lines;
    for (const std::string& fault : *faults) {
      lines.push_back(QString::fromStdString(schedule::Utf8Text(fault)));
    }
    ratesNote_ = QStringLiteral("%1, chosen before, can't be used").arg(QFileInfo(path).fileName());
    ratesLabel_->setToolTip(lines.join(QLatin1Char('\n')));
    return;
  }
  rates_ = std::get<std::shared_ptr<const schedule::RateLookup>>(std::move(read));
}

// While ratesNote_ is set, the tool tip is left alone, because LoadRememberedRates has put the
// faults there. ApplyRates clears the note, and the tip then names the table's file or is emptied.
void RoomsWindow::ShowRates() {
  const QString name = RatesText(rates_.get());
  if (ratesNote_.isEmpty()) {
    ratesLabel_->setText(QStringLiteral("Rates: %1").arg(name));
    ratesLabel_->setToolTip(rates_ ? QString::fromStdString(rates_->Source()->fileName)
                                   : QString());
  } else {
    ratesLabel_->setText(QStringLiteral("Rates: %1 (%2)").arg(name, ratesNote_));
  }
  builtInRatesAction_->setEnabled(rates_ != nullptr && !IsLoading());
}

// Asks about unsaved changes; true means they may go, because there are none, they were saved, or
// the user discards them. A save that is cancelled or fails counts as staying, and so does closing
// the box without an answer.
bool RoomsWindow::MaybeSave() {
  if (!isWindowModified()) {
    return true;
  }
  const QString name = path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
  QMessageBox box(QMessageBox::Warning, kProgramName,
                  QStringLiteral("Save the changes to %1?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setInformativeText(QStringLiteral("Your changes are lost if you don't save them."));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

// Settings are written only once it is settled that the window closes. The keys are built from
// object names, the same ones BuildViews and RestoreTablesColumns read.
void RoomsWindow::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  RoomsSettings().setValue(QStringLiteral("WindowSize"), size());
  for (const QSplitter* each : findChildren<QSplitter*>()) {
    RoomsSettings().setValue(QStringLiteral("Splitters/") + each->objectName(), each->saveState());
  }
  // The columns of a schedule shown; an empty table's would say nothing of them.
  for (const QTableView* table : {rooms_, systems_}) {
    if (table->model()->columnCount() > 0) {
      RoomsSettings().setValue(QStringLiteral("Headers/") + table->objectName(),
                               table->horizontalHeader()->saveState());
    }
  }
  event->accept();
}

void RoomsWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.front().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void RoomsWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.front().isLocalFile()) {
    event->acceptProposedAction();
    // After the drop has ended: opening may ask about unsaved changes.
    const QString path = urls.front().toLocalFile();
    // The path is copied into the call, since the event and its data are gone by the time it runs.
    QTimer::singleShot(0, this, [this, path] { Open(path); });
  }
}

// The schedule rows that have a selected cell, or the current cell's row if nothing is selected.
// The set makes several cells of one row count once. Sorting puts them in the schedule's order,
// which RemoveRows and the runs in DuplicateRooms need: a sorted table showing rows 9, 2 and 5
// gives 2, 5, 9.
std::vector<std::size_t> RoomsWindow::SelectedRows() const {
  std::set<int> viewRows;
  for (const QModelIndex& cell : rooms_->selectionModel()->selectedIndexes()) {
    viewRows.insert(cell.row());
  }
  if (viewRows.empty() && rooms_->currentIndex().isValid()) {
    viewRows.insert(rooms_->currentIndex().row());
  }
  std::vector<std::size_t> rows;
  rows.reserve(viewRows.size());
  for (const int viewRow : viewRows) {
    rows.push_back(shownRooms_->RowAt(viewRow));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The selected cells that stand for a field of the file, or the current cell if nothing is
// selected. The cells belong to the rooms view, so callers map them to the model before EditCells.
QModelIndexList RoomsWindow::SelectedEditableCells() const {
  QModelIndexList cells = rooms_->selectionModel()->selectedIndexes();
  if (cells.isEmpty() && rooms_->currentIndex().isValid()) {
    cells.push_back(rooms_->currentIndex());
  }
  QModelIndexList editable;
  for (const QModelIndex& cell : cells) {
    if (roomsModel_->FieldAt(cell.column())) {
      editable.push_back(cell);
    }
  }
  return editable;
}

void RoomsWindow::InsertRoom() {
  if (!schedule_) {
    return;
  }
  const QModelIndex current = rooms_->currentIndex();
  const int viewRow = current.isValid() ? current.row() : shownRooms_->rowCount() - 1;
  // A new room goes right below the current one in the schedule's order, whatever the table is
  // sorted by: with schedule row 6 current, it goes in at 7. With no current cell it follows the
  // last row shown, and in an empty table it is the first.
  const std::size_t at = viewRow >= 0 ? shownRooms_->RowAt(viewRow) + 1 : 0;
  std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows;
  rows.emplace_back(at,
                    schedule_->NewRow(std::vector<std::string>(schedule_->Head().columns.count)));
  undo_.push(new RowsInsert(*roomsModel_, std::move(rows), QStringLiteral("Insert Room")));
  // An empty room holds no text filtered for, and is of no system: all are shown again.
  const auto inserted = roomsModel_->ViewRowOf(at);
  if (inserted) {
    const QModelIndex cell =
        Reveal(roomsModel_->index(*inserted, current.isValid() ? current.column() : 0));
    rooms_->setCurrentIndex(cell);
    rooms_->scrollTo(cell);
  }
}

void RoomsWindow::DeleteRooms() {
  if (!schedule_) {
    return;
  }
  std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) {
    return;
  }
  // The topmost selected row in the table is noted before the deletion, as the selection does not
  // outlast its rows. The current cell is put there afterwards, on the row that moved up into the
  // gap.
  int firstRow = shownRooms_->rowCount();
  for (const QModelIndex& cell : rooms_->selectionModel()->selectedIndexes()) {
    firstRow = std::min(firstRow, cell.row());
  }
  if (rooms_->selectionModel()->selectedIndexes().isEmpty()) {
    firstRow = rooms_->currentIndex().row();
  }
  // The column is -1 when there is no current cell, and the first column is used then.
  const int column = std::max(rooms_->currentIndex().column(), 0);
  const QString text = rows.size() == 1 ? QStringLiteral("Delete Room")
                                        : QStringLiteral("Delete %1 Rooms").arg(rows.size());
  undo_.push(new RowsRemove(*roomsModel_, std::move(rows), text));
  if (shownRooms_->rowCount() > 0) {
    const QModelIndex cell =
        shownRooms_->index(std::min(firstRow, shownRooms_->rowCount() - 1), column);
    rooms_->setCurrentIndex(cell);
  }
}

void RoomsWindow::DuplicateRooms() {
  if (!schedule_) {
    return;
  }
  const std::vector<std::size_t> rows = SelectedRows();
  // Each run of rows next to each other in the table gets its copies below it, in its order.
  std::vector<std::pair<std::size_t, schedule::ScheduleRow>> copies;
  // Counts the copies already placed. Positions are those once all copies are in, so every later
  // run has moved down by this much.
  std::size_t added = 0;
  for (std::size_t start = 0; start < rows.size();) {
    std::size_t end = start + 1;
    // Next to each other is judged by the model's rows, so blank rows of the file that the table
    // leaves out do not break a run.
    while (end < rows.size() &&
           roomsModel_->ViewRowOf(rows[end]) == *roomsModel_->ViewRowOf(rows[end - 1]) + 1) {
      ++end;
    }
    // With rows 3, 4 and 7 selected, the run 3, 4 gets its copies at 5 and 6. Then added is 2, the
    // old row 7 stands at 9, and its copy goes to 7 + 1 + 2 = 10. The positions thus come out
    // ascending, as InsertRows requires.
    const std::size_t below = rows[end - 1] + 1 + added;
    for (std::size_t i = start; i < end; ++i) {
      copies.emplace_back(below + (i - start),
                          schedule_->NewRow(schedule_->Rows()[rows[i]].row.fields));
    }
    added += end - start;
    start = end;
  }
  if (copies.empty()) {
    return;
  }
  const QString text = copies.size() == 1 ? QStringLiteral("Duplicate Room")
                                          : QStringLiteral("Duplicate %1 Rooms").arg(copies.size());
  undo_.push(new RowsInsert(*roomsModel_, std::move(copies), text));
}

void RoomsWindow::Copy() {
  // The systems can be copied from too, when the keyboard is there; from anywhere else the rooms
  // are taken.
  QTableView* table = systems_->hasFocus() ? systems_ : rooms_;
  QModelIndexList cells = table->selectionModel()->selectedIndexes();
  if (cells.isEmpty() && table->currentIndex().isValid()) {
    cells.push_back(table->currentIndex());
  }
  if (cells.isEmpty()) {
    return;
  }
  // The block from the first selected row and column to the last, a line for each row.
  std::map<int, std::map<int, QString>> byRow;
  int firstColumn = cells.front().column();
  int lastColumn = firstColumn;
  for (const QModelIndex& cell : cells) {
    byRow[cell.row()][cell.column()] = cell.data(Qt::DisplayRole).toString();
    firstColumn = std::min(firstColumn, cell.column());
    lastColumn = std::max(lastColumn, cell.column());
  }
  QString text;
  for (const auto& [row, columns] : byRow) {
    QStringList line;
    // Columns not selected between the first and last are copied as empty cells, so that the
    // others keep their places: columns 1 and 3 of a row give "a", an empty cell and "b". Rows
    // without a selected cell are left out entirely.
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const auto found = columns.find(column);
      QString cell = found != columns.end() ? found->second : QString();
      // A tab or a line end in a cell would start another cell or row.
      if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
          cell.contains(QLatin1Char('"'))) {
        // Quoted as spreadsheets do it, with quotes inside doubled: 5" duct becomes "5"" duct".
        // ReadTabSeparated undoes this when it is pasted back.
        cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
      }
      line.push_back(cell);
    }
    text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  QApplication::clipboard()->setText(text);
}

namespace {

// Tab-separated text as spreadsheets copy it: a line for each row, a quoted cell may hold tabs,
// line ends and doubled quotes.
std::vector<QStringList> ReadTabSeparated(const QString& text) {
  // Starts with one open row, which cells are added to; a line end closes it and opens the next.
  // The open row left at the end is dropped if it is empty, so empty text gives no rows at all.
  std::vector<QStringList> rows(1);
  QString cell;
  bool quoted = false;
  bool cellStarted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        // Two quotes inside a quoted cell are one quote of its text; a single one ends the
        // quoting. So "a""b" is read as a"b.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
          cell += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
    } else if (c == QLatin1Char('"') && !cellStarted) {
      // A quote opens quoting only at the start of a cell. Later in a cell it is plain text, so 5"
      // typed without quoting is kept as it is.
      quoted = true;
      cellStarted = true;
    } else if (c == QLatin1Char('\t')) {
      rows.back().push_back(cell);
      cell.clear();
      cellStarted = false;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
        // A carriage return and line feed together are one line end; taken as two, they would put
        // an empty row after each row.
        ++i;
      }
      rows.back().push_back(cell);
      cell.clear();
      cellStarted = false;
      rows.emplace_back();
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  // The last cell has no tab or line end after it to close it. It counts if it has text, if it was
  // opened by a quote (a quoted empty cell), or if a tab came before it: "a" and a tab give two
  // cells, the second empty.
  if (cellStarted || !cell.isEmpty() || !rows.back().isEmpty()) {
    rows.back().push_back(cell);
  }
  if (rows.back().isEmpty()) {
    rows.pop_back();  // the line end after the last row
  }
  return rows;
}

}  // namespace

// Turns new cell texts into one step to undo. The cells must belong to roomsModel_, not to the
// view, as their rows are looked up there. Cells of computed columns and cells that already hold
// the text are dropped; if none are left, nothing is pushed and the document stays unmodified.
void RoomsWindow::EditCells(const std::vector<std::pair<QModelIndex, QString>>& cells,
                            const QString& text) {
  // The new fields of each row, every one of its cells put in.
  std::map<std::size_t, std::vector<std::string>> after;
  for (const auto& [cell, value] : cells) {
    const auto field = roomsModel_->FieldAt(cell.column());
    if (!field || cell.data(Qt::EditRole).toString() == value) {
      continue;
    }
    const std::size_t row = roomsModel_->RowAt(cell.row());
    auto [found, added] = after.try_emplace(row);
    if (added) {
      // The first cell of a row copies the row's present fields, and further cells of it change
      // that same copy, so edits side by side do not overwrite one another.
      found->second = schedule_->Rows()[row].row.fields;
    }
    if (found->second.size() <= *field) {
      // A row in the file can have fewer fields than there are columns. Putting text in field 5 of
      // a row with 3 fields makes it 6 long, with fields 3 and 4 empty.
      found->second.resize(*field + 1);
    }
    found->second[*field] = value.toStdString();
  }
  if (after.empty()) {
    return;
  }
  std::vector<BlockEdit::Change> changes;
  changes.reserve(after.size());
  for (auto& [row, fields] : after) {
    // Old and new fields go together, the old ones read from the schedule before the push changes
    // it.
    changes.push_back({row, schedule_->Rows()[row].row.fields, std::move(fields)});
  }
  undo_.push(new BlockEdit(*roomsModel_, std::move(changes), text));
}

void RoomsWindow::Paste() {
  if (!schedule_ || !rooms_->currentIndex().isValid()) {
    return;
  }
  const std::vector<QStringList> block = ReadTabSeparated(QApplication::clipboard()->text());
  if (block.empty()) {
    return;
  }
  std::vector<std::pair<QModelIndex, QString>> cells;
  const QModelIndexList selected = rooms_->selectionModel()->selectedIndexes();
  // A single value is put in every selected cell, as in a spreadsheet. A larger block, or a single
  // value with at most one cell selected, is laid out from the current cell on.
  if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
    for (const QModelIndex& cell : selected) {
      cells.emplace_back(shownRooms_->mapToSource(cell), block.front().front());
    }
  } else {
    const QModelIndex start = rooms_->currentIndex();
    for (std::size_t i = 0; i < block.size(); ++i) {
      const int row = start.row() + static_cast<int>(i);
      // What would fall past the last row or column is left out; a paste adds no rooms. Three
      // lines pasted at the last row but one fill two rows.
      if (row >= shownRooms_->rowCount()) {
        break;
      }
      for (qsizetype j = 0; j < block[i].size(); ++j) {
        const int column = start.column() + static_cast<int>(j);
        if (column < shownRooms_->columnCount()) {
          cells.emplace_back(shownRooms_->mapToSource(shownRooms_->index(row, column)),
                             block[i][j]);
        }
      }
    }
  }
  EditCells(cells, QStringLiteral("Paste"));
}

void RoomsWindow::ClearCells() {
  if (!schedule_) {
    return;
  }
  std::vector<std::pair<QModelIndex, QString>> cells;
  for (const QModelIndex& cell : SelectedEditableCells()) {
    cells.emplace_back(shownRooms_->mapToSource(cell), QString());
  }
  EditCells(cells, QStringLiteral("Clear Cells"));
}

void RoomsWindow::FillDown() {
  if (!schedule_) {
    return;
  }
  const QModelIndexList selected = SelectedEditableCells();
  // The uppermost selected row is found for each column by itself, as the view's rows stand. With
  // rows 4 to 6 selected in a column, the text of row 4 goes into 5 and 6; a column with one
  // selected cell is left as it is.
  std::map<int, int> firstRowOf;  // column -> its first selected row
  for (const QModelIndex& cell : selected) {
    auto [found, added] = firstRowOf.try_emplace(cell.column(), cell.row());
    if (!added) {
      found->second = std::min(found->second, cell.row());
    }
  }
  std::vector<std::pair<QModelIndex, QString>> cells;
  for (const QModelIndex& cell : selected) {
    const int first = firstRowOf.at(cell.column());
    if (cell.row() != first) {
      cells.emplace_back(shownRooms_->mapToSource(cell),
                         cell.siblingAtRow(first).data(Qt::EditRole).toString());
    }
  }
  EditCells(cells, QStringLiteral("Fill Down"));
}

// The row that the suggestion commands act on. The problems list decides while it has the
// keyboard, otherwise the current cell of the rooms does.
std::optional<std::size_t> RoomsWindow::SuggestionRow() const {
  if (!schedule_) {
    return std::nullopt;
  }
  if (problems_->hasFocus() && problems_->currentIndex().isValid()) {
    return problemsModel_->RowAt(problems_->currentIndex().row());
  }
  if (rooms_->currentIndex().isValid()) {
    return shownRooms_->RowAt(rooms_->currentIndex().row());
  }
  return std::nullopt;
}

void RoomsWindow::ApplySuggestion() {
  const auto row = SuggestionRow();
  if (!row) {
    return;
  }
  const auto suggestion = roomsModel_->SuggestionFor(*row);
  const auto viewRow = roomsModel_->ViewRowOf(*row);
  // The suggestion names a field of the file, which may not be among the columns shown. Without a
  // column or a row in the table there is no cell to edit, and the message below is given instead.
  const auto column = suggestion ? roomsModel_->ViewColumnOf(suggestion->first) : std::nullopt;
  if (!suggestion || !viewRow || !column) {
    statusBar()->showMessage(QStringLiteral("This row's problem suggests no one name."), 4000);
    return;
  }
  const QModelIndex cell = roomsModel_->index(*viewRow, *column);
  EditCells({{cell, QString::fromStdString(suggestion->second)}},
            QStringLiteral("Apply Suggestion"));
  // Revealed after the edit, because the corrected name may take the row out of the present
  // filter.
  rooms_->setCurrentIndex(Reveal(cell));
}

void RoomsWindow::ApplyAllSuggestions() {
  const auto row = SuggestionRow();
  const auto suggestion = row ? roomsModel_->SuggestionFor(*row) : std::nullopt;
  if (!suggestion) {
    statusBar()->showMessage(QStringLiteral("This row's problem suggests no one name."), 4000);
    return;
  }
  // Of one kind: the same name in the same column, with the same name suggested.
  const auto& fields = schedule_->Rows()[*row].row.fields;
  // A field missing from a short row is read as empty, and spaces at the ends are ignored, so
  // names that differ just by these count as the same.
  const auto textOf = [](const std::vector<std::string>& of, std::size_t field) {
    return field < of.size() ? QString::fromStdString(of[field]).trimmed() : QString();
  };
  const QString wrong = textOf(fields, suggestion->first);
  const auto column = roomsModel_->ViewColumnOf(suggestion->first);
  if (!column) {
    return;
  }
  // Gathered in full before the edit, since a corrected row is read again and may leave BadRows
  // while it would be walked through.
  std::vector<std::pair<QModelIndex, QString>> cells;
  for (const std::size_t bad : schedule_->BadRows()) {
    if (textOf(schedule_->Rows()[bad].row.fields, suggestion->first) != wrong) {
      continue;
    }
    const auto viewRow = roomsModel_->ViewRowOf(bad);
    // Equal suggestions have the same field and the same text. The wrong name is compared first,
    // above, so a suggestion is looked up only for rows that could match.
    if (viewRow && roomsModel_->SuggestionFor(bad) == suggestion) {
      cells.emplace_back(roomsModel_->index(*viewRow, *column),
                         QString::fromStdString(suggestion->second));
    }
  }
  EditCells(cells, QStringLiteral("Apply %1 Suggestions").arg(cells.size()));
}

}  // namespace rooms
