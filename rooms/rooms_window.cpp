#include "rooms/rooms_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "rooms/cell_edit.h"
#include "rooms/current_cell.h"
#include "rooms/name_delegate.h"
#include "rooms/problems_model.h"
#include "rooms/recent_files.h"
#include "rooms/rooms_model.h"
#include "rooms/rooms_settings.h"
#include "rooms/schedule_file.h"
#include "rooms/status_text.h"
#include "rooms/systems_model.h"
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

void SetUpTable(QTableView& table, const QString& name) {
  table.setObjectName(name.toLower());
  table.setAccessibleName(name);
  // Tab leaves the table for the next view; the arrows move between cells.
  table.setTabKeyNavigation(false);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows of one height: the view never measures a row, however many there are.
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
  table.horizontalHeader()->setResizeContentsPrecision(200);
  table.setWordWrap(false);
}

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

}  // namespace

RoomsWindow::RoomsWindow(ReportWriter writeReport, QWidget* parent)
    : QMainWindow(parent),
      writeReport_(std::move(writeReport)),
      roomsModel_(new RoomsModel(this)),
      systemsModel_(new SystemsModel(this)),
      problemsModel_(new ProblemsModel(this)) {
  BuildViews();
  BuildMenus();
  setAcceptDrops(true);
  setWindowTitle(QStringLiteral("Untitled[*] - ") + kProgramName);
  resize(RoomsSettings().value(QStringLiteral("WindowSize"), QSize(1000, 700)).toSize());
  connect(&undo_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });
  connect(&loading_, &QFutureWatcher<LoadedSchedule>::finished, this, &RoomsWindow::Loaded);
  roomsModel_->SetEditRequest([this](std::size_t row, std::vector<std::string> fields) {
    undo_.push(
        new CellEdit(*roomsModel_, row, schedule_->Rows()[row].row.fields, std::move(fields)));
  });
  connect(roomsModel_, &RoomsModel::rowChanged, this, &RoomsWindow::RowChanged);
  ShowFigures();
}

RoomsWindow::~RoomsWindow() {
  // The models show the schedule until they are gone.
  roomsModel_->SetSchedule(nullptr);
  systemsModel_->SetSchedule(nullptr);
  problemsModel_->SetSchedule(nullptr);
}

void RoomsWindow::BuildViews() {
  titles_ = new QLabel;
  titles_->setObjectName(QStringLiteral("titles"));
  titles_->setTextFormat(Qt::PlainText);
  titles_->setVisible(false);

  rooms_ = new QTableView;
  rooms_->setModel(roomsModel_);
  SetUpTable(*rooms_, QStringLiteral("Rooms"));
  rooms_->setItemDelegate(new NameDelegate(*roomsModel_, rooms_));
  rooms_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);

  systems_ = new QTableView;
  systems_->setModel(systemsModel_);
  SetUpTable(*systems_, QStringLiteral("Systems"));
  systems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A system is named in its first column; numbers beside it would say nothing, and measuring
  // them again whenever the Total row comes or goes took an edit past 5 ms.
  systems_->verticalHeader()->hide();

  problems_ = new QListView;
  problems_->setModel(problemsModel_);
  problems_->setObjectName(QStringLiteral("problems"));
  problems_->setAccessibleName(QStringLiteral("Problems"));
  problems_->setUniformItemSizes(true);
  problems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(problems_, &QListView::activated, this, &RoomsWindow::GoToProblem);

  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(rooms_), static_cast<QAbstractItemView*>(systems_),
        static_cast<QAbstractItemView*>(problems_)}) {
    KeepCurrentCell(*view);
  }

  auto* lower = new QSplitter(Qt::Horizontal);
  lower->addWidget(Titled(QStringLiteral("S&ystems"), systems_));
  lower->addWidget(Titled(QStringLiteral("&Problems"), problems_));
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 2);
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(Titled(QStringLiteral("&Rooms"), rooms_));
  splitter->addWidget(lower);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(titles_);
  layout->addWidget(splitter, 1);
  setCentralWidget(central);
  setTabOrder(rooms_, systems_);
  setTabOrder(systems_, problems_);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  statusBar()->addWidget(status_, 1);
  progress_ = new QProgressBar;
  progress_->setRange(0, 0);  // how far a reading has come is not known: busy
  progress_->setMaximumWidth(160);
  progress_->setAccessibleName(QStringLiteral("Reading the schedule"));
  progress_->setVisible(false);
  statusBar()->addPermanentWidget(progress_);
  rooms_->setFocus();
}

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
  saveAsAction_->setShortcut(QKeySequence::SaveAs);
  exportAction_ =
      file->addAction(QStringLiteral("&Export Report (PDF)..."), this, &RoomsWindow::ExportReport);
  exportAction_->setObjectName(QStringLiteral("exportReport"));
  file->setToolTipsVisible(true);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  undoAction_ = undo_.createUndoAction(this, QStringLiteral("&Undo"));
  undoAction_->setShortcut(QKeySequence::Undo);
  redoAction_ = undo_.createRedoAction(this, QStringLiteral("&Redo"));
  redoAction_->setShortcut(QKeySequence::Redo);
  edit->addAction(undoAction_);
  edit->addAction(redoAction_);
  edit->addSeparator();
  nextProblemAction_ =
      edit->addAction(QStringLiteral("&Next Problem"), this, &RoomsWindow::NextProblem);
  nextProblemAction_->setShortcut(QKeySequence(Qt::Key_F8));
  nextProblemAction_->setShortcutContext(Qt::WindowShortcut);
}

void RoomsWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles().Files();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    const QString label =
        QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&"));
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

bool RoomsWindow::Open(const QString& path) {
  if (IsLoading() || !MaybeSave()) {
    return false;
  }
  loadingPath_ = path;
  loading_.setFuture(QtConcurrent::run(&LoadSchedule, path));
  SetReading(true);
  if ((firstRows_ = LoadFirstRows(path))) {
    Present(firstRows_.get());
  }
  QTimer::singleShot(kProgressDelayMs, this, [this] { progress_->setVisible(IsLoading()); });
  return true;
}

void RoomsWindow::SetReading(bool reading) {
  rooms_->setEditTriggers(reading ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
  undoAction_->setEnabled(!reading && undo_.canUndo());
  redoAction_->setEnabled(!reading && undo_.canRedo());
  ShowFigures();
  if (reading) {
    for (QAction* action : {saveAction_, saveAsAction_, exportAction_, nextProblemAction_}) {
      action->setEnabled(false);
    }
    status_->setText(QStringLiteral("Reading %1...").arg(QFileInfo(loadingPath_).fileName()));
  }
}

void RoomsWindow::Loaded() {
  progress_->setVisible(false);
  LoadedSchedule loaded = loading_.result();
  if (loaded.failure) {
    const schedule::ReadStop& stop = *loaded.failure;
    QMessageBox box(QMessageBox::Warning, kProgramName,
                    QStringLiteral("%1 can't be opened.").arg(QFileInfo(loadingPath_).fileName()),
                    QMessageBox::Ok, this);
    const QString message = QString::fromStdString(stop.message);
    box.setInformativeText(stop.line > 0 ? QStringLiteral("Line %1: %2").arg(stop.line).arg(message)
                                         : message);
    if (firstRows_) {
      Present(schedule_.get());  // what was shown before
      firstRows_.reset();
    }
    SetReading(false);
    box.exec();
  } else {
    Show(std::move(loaded.schedule), loadingPath_);
  }
  emit loadFinished();
}

void RoomsWindow::Show(std::shared_ptr<RoomSchedule> schedule, const QString& path) {
  undo_.clear();
  schedule_ = std::move(schedule);
  Present(schedule_.get());
  firstRows_.reset();
  path_ = QFileInfo(path).absoluteFilePath();
  fromWorkbook_ = IsWorkbookFile(QFile::encodeName(path_).toStdString());
  setWindowFilePath(path_);
  setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] - ") + kProgramName);
  setWindowModified(false);
  RecentFiles().Add(path_);
  SetReading(false);
}

void RoomsWindow::Present(RoomSchedule* shown) {
  roomsModel_->SetSchedule(shown);
  systemsModel_->SetSchedule(shown);
  problemsModel_->SetSchedule(shown);
  const QString titles = shown != nullptr ? TitleText(shown->Head()) : QString();
  titles_->setText(titles);
  titles_->setVisible(!titles.isEmpty());
  rooms_->clearSpans();
  for (int viewRow = 0; viewRow < roomsModel_->rowCount(); ++viewRow) {
    if (shown->Rows()[roomsModel_->RowAt(viewRow)].reading.kind == schedule::RowKind::Note) {
      SpanNote(roomsModel_->RowAt(viewRow));
    }
  }
  rooms_->resizeColumnsToContents();
  systems_->resizeColumnsToContents();
}

void RoomsWindow::SpanNote(std::size_t row) {
  const auto viewRow = roomsModel_->ViewRowOf(row);
  if (!viewRow) {
    return;
  }
  const int columns = roomsModel_->columnCount();
  for (int column = 0; column < columns; ++column) {
    if (rooms_->columnSpan(*viewRow, column) > 1) {
      rooms_->setSpan(*viewRow, column, 1, 1);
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
      if (columns - *column > 1) {
        rooms_->setSpan(*viewRow, *column, 1, columns - *column);
      }
      return;
    }
  }
}

void RoomsWindow::RowChanged(std::size_t row) {
  systemsModel_->Update();
  problemsModel_->RowChanged(row);
  SpanNote(row);
  ShowFigures();
}

void RoomsWindow::ShowFigures() {
  const bool open = schedule_ != nullptr;
  status_->setText(open ? QString::fromStdString(StatusText(*schedule_))
                        : QStringLiteral("Open a room schedule (CSV or .xlsx) to see its rooms."));
  saveAction_->setEnabled(open);
  saveAsAction_->setEnabled(open);
  nextProblemAction_->setEnabled(open && schedule_->Problems() > 0);
  const bool complete = open && schedule_->Complete();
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
  const QModelIndex cell = roomsModel_->FaultIndex(row);
  if (!cell.isValid()) {
    return;
  }
  rooms_->setCurrentIndex(cell);
  rooms_->scrollTo(cell);
  rooms_->setFocus(Qt::OtherFocusReason);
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
    next = bad.upper_bound(roomsModel_->RowAt(current.row()));
    if (next == bad.end()) {
      next = bad.begin();  // round again from the top
    }
  }
  SelectFault(*next);
}

bool RoomsWindow::Save() {
  if (path_.isEmpty() || fromWorkbook_) {
    SaveAs();
    return !isWindowModified();
  }
  return SaveTo(path_);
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
  if (!path.isEmpty()) {
    SaveTo(path);
  }
}

bool RoomsWindow::SaveTo(const QString& path) {
  if (!schedule_) {
    return false;
  }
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
  std::optional<std::string> saved;
  if (schedule::IsWorkbookName(QFile::encodeName(path).toStdString())) {
    saved =
        ScheduleWorkbookBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete(), error);
  } else {
    saved = ScheduleBytes(schedule_->Head(), schedule_->Rows(), schedule_->Complete());
  }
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
  fromWorkbook_ = false;  // the file is the schedule alone now, as it was saved
  setWindowFilePath(path_);
  setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] - ") + kProgramName);
  undo_.setClean();
  setWindowModified(false);
  RecentFiles().Add(path_);
  return true;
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

bool RoomsWindow::ExportReportTo(const QString& path) {
  if (!schedule_ || !schedule_->Complete()) {
    return false;
  }
  if (const auto error = writeReport_(schedule_->Document(), QFileInfo(path_).fileName(), path)) {
    QMessageBox box(QMessageBox::Warning, kProgramName,
                    QStringLiteral("The report could not be written."), QMessageBox::Ok, this);
    box.setInformativeText(*error);
    box.exec();
    return false;
  }
  return true;
}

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

void RoomsWindow::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  RoomsSettings().setValue(QStringLiteral("WindowSize"), size());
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
    QTimer::singleShot(0, this, [this, path] { Open(path); });
  }
}

}  // namespace rooms
