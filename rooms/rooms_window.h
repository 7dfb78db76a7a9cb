#pragma once

#include <QFutureWatcher>
#include <QMainWindow>
#include <QModelIndexList>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rooms/report_export.h"
#include "rooms/schedule_loading.h"

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rooms {

class ProblemsModel;
class RoomsModel;
class FindBar;
class LineHeader;
class ShownRooms;
class SystemsModel;

// The room schedule window: the rooms of one schedule to read and edit, its air systems and its
// problems, all worked out by the schedule library as the command line works them out.
class RoomsWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Writes the printed report of a schedule (the program's is WriteReportPdf), which names the
  // schedule by its file name and the SHA-256 of its bytes: nothing, or why it could not.
  using ReportWriter = std::function<std::optional<QString>(
      const schedule::ScheduleDocument& document, const ReportSource& source, const QString& path)>;

  explicit RoomsWindow(ReportWriter writeReport, QWidget* parent = nullptr);
  ~RoomsWindow() override;

  // Opens a schedule, after asking about unsaved changes; the reading goes on in the
  // background and loadFinished() tells its end. False when no reading started (one is going
  // on, or the user would rather keep the unsaved changes).
  bool Open(const QString& path);
  bool IsLoading() const;
  // Writes the schedule to the file; false, having said why, when it could not.
  bool SaveTo(const QString& path);
  bool Save();
  // Writes the report of the schedule to the file; false, having said why, when it could not.
  bool ExportReportTo(const QString& path);
  // Selects the cell at fault of the next row with a problem after the current one.
  void NextProblem();

  // The table editor's commands, as the Edit menu gives them; each one undoable step.
  // An empty room below the current one.
  void InsertRoom();
  // The rooms of the selected cells.
  void DeleteRooms();
  // A copy of the rooms of the selected cells below them.
  void DuplicateRooms();
  // The selected cells as tab-separated lines, as spreadsheets paste them.
  void Copy();
  // Tab-separated text from the clipboard into the editable cells from the current one; one
  // cell copied fills every selected cell.
  void Paste();
  void ClearCells();
  // The selection's first row into the rows below it, in the selected editable columns.
  void FillDown();
  // Writes the name that the problem of the current row (in the Problems list or the table)
  // suggests into the cell at fault; All, into every row with the same name and suggestion.
  void ApplySuggestion();
  void ApplyAllSuggestions();
  // The next editable cell of the rooms shown, after the current one and round again, that
  // holds the find bar's text; false where none does.
  bool FindNext();
  // The find bar's text replaced in the current cell where it holds it, then the next found.
  void ReplaceNext();
  // The find bar's text replaced in every editable cell of the rooms shown, as one step.
  void ReplaceAll();
  // Every room in sight again: the filter's text cleared and no system chosen.
  void ShowAllRooms();

  const RoomSchedule* Schedule() const { return schedule_.get(); }
  QString FilePath() const { return path_; }

  // The rate table the rooms are rated by (File > Rate Table...): a table of the user's read
  // from its file, remembered for the next start. False, having said why, where the file is not
  // a rate table or the open schedule can't be read with it: the rates stay as they were.
  bool UseRateTable(const QString& path);
  // The built-in table again, remembered likewise.
  void UseBuiltInRates();
  // A table read already (ventorix-rooms --rates), for this run alone: nothing is remembered.
  // False, having said why, where the open schedule can't be read with it.
  bool SetRates(std::shared_ptr<const schedule::RateLookup> rates);
  // Null for the built-in table.
  const schedule::RateLookup* Rates() const { return rates_.get(); }

 signals:
  // A reading has ended, whether the schedule is shown or was said to be unreadable.
  void loadFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildViews();
  void OpenChosen();
  void SaveAs();
  void ExportReport();
  void ChooseRateTable();
  // The rooms rated by these rates from now on, the open schedule read again with them.
  bool ApplyRates(std::shared_ptr<const schedule::RateLookup> rates);
  // The table chosen at an earlier start, where it can still be read.
  void LoadRememberedRates();
  void ShowRates();
  void FillRecentMenu();
  void Loaded();
  void Show(std::shared_ptr<RoomSchedule> schedule, const QString& path, const QString& sha256);
  // The tables' columns (widths, order, the rooms' sort) as the user last left them, once the
  // first schedule is shown; a stored state of another kind is let go.
  void RestoreTablesColumns();
  // The bytes Save writes to path: CSV, or a workbook by its name; nothing, with error set,
  // where a workbook can't be made.
  std::optional<std::string> SavedBytes(const QString& path, std::string& error) const;
  // Puts a schedule in the tables, the title rows and the notes' spans.
  void Present(RoomSchedule* shown);
  // While a file is read, its first rows are shown, not to be edited, and the schedule open
  // before stays the one that is saved, undone or kept if the reading fails.
  void SetReading(bool reading);
  void ShowFigures();
  void GoToProblem(const QModelIndex& entry);
  void SelectFault(std::size_t row);
  void RowChanged(std::size_t row);
  void RowsChanged(const std::vector<std::size_t>& rows);
  // Columns of the tables widened where the changed rows' cells, and their systems', no longer
  // fit: a longer system name widens its column, and a problem's icon never hides a name.
  void FitColumns(const std::vector<std::size_t>& rows);
  // The schedule's positions of the rows of the selected cells (or the current one), ascending.
  std::vector<std::size_t> SelectedRows() const;
  // The selected cells that can be edited, or the current one.
  QModelIndexList SelectedEditableCells() const;
  // Puts these texts into cells, as one step named text.
  void EditCells(const std::vector<std::pair<QModelIndex, QString>>& cells, const QString& text);
  // The row whose problem Apply Suggestion acts on: the Problems list's current entry where
  // it has the focus, else the current room's.
  std::optional<std::size_t> SuggestionRow() const;
  // Where problems are left, asks once whether to save anyway; true to save.
  bool SaveDespiteProblems();
  void About();
  void SpanNote(std::size_t row);
  void StartFind();
  void StartReplace();
  // The cell is one to edit and holds the find bar's text.
  bool HoldsFound(const QModelIndex& cell) const;
  // Every note's span again, after the rooms were sorted or filtered.
  void SpanNotes();
  // The rooms of the systems selected in the Systems table alone, or all where none is.
  void SystemsChosen();
  void FilterChanged();
  // The table's cell of a schedule's cell, the rooms all shown again where the filter hid it.
  QModelIndex Reveal(const QModelIndex& modelCell);
  // Asks what to do with unsaved changes; false when the user would rather stay.
  bool MaybeSave();

  ReportWriter writeReport_;
  std::shared_ptr<const schedule::RateLookup> rates_;  // null for the built-in table
  // Why the table chosen at an earlier start is not the one in use, until another is chosen.
  QString ratesNote_;
  std::shared_ptr<RoomSchedule> schedule_;
  std::shared_ptr<RoomSchedule> firstRows_;  // of a file being read
  QString path_;
  QString sha256_;  // of the file's bytes as opened or last saved, in hex
  // The schedule came from a workbook, which Save never replaces: its other sheets and its
  // formulas would be lost. Save asks for a new name instead.
  bool fromWorkbook_ = false;
  QString loadingPath_;
  QUndoStack undo_{this};  // a child, for the tests to find
  QFutureWatcher<LoadedSchedule> loading_;

  RoomsModel* roomsModel_;
  ShownRooms* shownRooms_;  // the rooms in the table's order, between the model and the table
  SystemsModel* systemsModel_;
  ProblemsModel* problemsModel_;
  QLabel* titles_ = nullptr;
  QTableView* rooms_ = nullptr;
  LineHeader* lines_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QPushButton* showAll_ = nullptr;
  FindBar* findBar_ = nullptr;
  QTableView* systems_ = nullptr;
  QListView* problems_ = nullptr;
  QWidget* problemsBox_ = nullptr;  // the list and its title
  QLabel* status_ = nullptr;
  QLabel* ratesLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* rateTableAction_ = nullptr;
  QAction* builtInRatesAction_ = nullptr;
  QAction* nextProblemAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QList<QAction*> editActions_;  // enabled only with a schedule open and not being read
  bool savingWithProblemsAsked_ = false;
  bool columnsRestored_ = false;
};

}  // namespace rooms
