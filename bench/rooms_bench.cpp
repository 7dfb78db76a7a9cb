// The schedule window against ventorix-schedule, in one run, offscreen: opening 100,000 rooms
// until the whole schedule is computed and shown, against the command line writing the same
// file to /dev/null; an edit at 100,000 rooms through the window's model, undo stack and views,
// a quantity and a room moved to another system; a room inserted and deleted again through the
// Edit menu's commands; 1,000 rows of 3 cells pasted; a sort by a column as a click on its header
// does; and the peak memory of the window holding 1,000,000 rooms. On 2 cores shared at a load of
// 1.6 (2026-12-17): opening 0.30 s against 0.46 s (0.65x); a quantity's edit median 0.46 ms, the
// first 6.1 ms (the code and glyphs of an edit used for the first time); a room moved median
// 0.75 ms, worst 2.7 ms; a room inserted median 5.4 ms, worst 6.6 ms, deleted median 6.1 ms, worst
// 6.6 ms, of which some 3 ms is the table redrawn; 1,000 x 3 cells pasted in 14 ms, the figures
// told once; a sort by Room 87 ms, by Quantity 64 ms, by Airflow (cfm) 62 ms, the worst of
// ascending and descending each; 1,000,000 rooms open in 4.2 s at a peak of 744 MB.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "rooms/report_export.h"
#include "rooms/rooms_model.h"
#include "rooms/rooms_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rooms as engineers' schedules hold them: 500 air handlers with their supplies, notes, a
// third of the quantities with a decimal part, names with commas quoted.
void MakeSchedule(const fs::path& path, int rows) {
  const char* const rooms[] = {"Offices,Office Space,", "Education,Classroom,",
                               "\"Hotels,Motels,Resorts,Dormitories\",Conference Rooms,",
                               "Public Spaces,Corridors and Utilities,",
                               "Food and Beverage Service,Dining Rooms,"};
  std::ofstream file(path, std::ios::binary);
  file << "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm),"
          "Notes\n";
  for (int i = 0; i < rows; ++i) {
    const long long quantity = static_cast<long long>(i) * 7919 % 500 + 1;
    file << i << ",AHU-" << i % 500 << ',' << rooms[i % 5] << quantity << (i % 3 == 0 ? ".5" : "")
         << ',' << (quantity + 1) * 100 << ",note " << i << '\n';
  }
}

// A command's time in seconds and peak memory in kB, its output going to /dev/null.
std::pair<double, long> Run(const std::vector<std::string>& command) {
  const bench::Measure measured = bench::TimeCommand(command);
  return {measured.seconds, measured.peakKilobytes};
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Opens the file in the window and waits until it is shown, computed whole; its time.
double OpenSeconds(rooms::RoomsWindow& window, const fs::path& path) {
  QSignalSpy finished(&window, &rooms::RoomsWindow::loadFinished);
  const auto start = Clock::now();
  if (!window.Open(QString::fromStdString(path.string())) ||
      (finished.isEmpty() && !finished.wait(600'000)) || window.Schedule() == nullptr) {
    return -1;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lets the window finish what opening left for later (its timers, the first paints), as it
// does before anyone has read a cell: the edits are timed by themselves.
void Settle() {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// The times of edits typed into one column of rows spread over the schedule, each through the
// model as the cell's editor commits it, with the views updated; in the order made.
std::vector<double> EditTimes(rooms::RoomsWindow& window, int column,
                              const std::vector<QString>& texts) {
  auto* table = window.findChild<QTableView*>(QStringLiteral("rooms"));
  QAbstractItemModel& model = *table->model();
  std::vector<double> times;
  for (int i = 0; i < 40; ++i) {
    const QModelIndex cell = model.index((i * 2477) % model.rowCount(), column);
    table->scrollTo(cell);
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    model.setData(cell, texts[static_cast<std::size_t>(i) % texts.size()], Qt::EditRole);
    QCoreApplication::processEvents();  // the views take the change
    times.push_back(Milliseconds(Clock::now() - start));
  }
  return times;
}

// The times of rooms inserted below rows spread over the schedule, and of each deleted again,
// through the window's commands with the views updated.
std::pair<std::vector<double>, std::vector<double>> InsertDeleteTimes(rooms::RoomsWindow& window) {
  auto* table = window.findChild<QTableView*>(QStringLiteral("rooms"));
  QAbstractItemModel& model = *table->model();
  std::vector<double> inserts;
  std::vector<double> deletes;
  for (int i = 0; i < 20; ++i) {
    const QModelIndex cell = model.index((i * 4931) % model.rowCount(), 0);
    table->setCurrentIndex(cell);
    table->scrollTo(cell);
    QCoreApplication::processEvents();
    auto start = Clock::now();
    window.InsertRoom();
    QCoreApplication::processEvents();
    inserts.push_back(Milliseconds(Clock::now() - start));
    table->selectionModel()->select(table->currentIndex(), QItemSelectionModel::ClearAndSelect);
    start = Clock::now();
    window.DeleteRooms();
    QCoreApplication::processEvents();
    deletes.push_back(Milliseconds(Clock::now() - start));
  }
  std::sort(inserts.begin(), inserts.end());
  std::sort(deletes.begin(), deletes.end());
  return {inserts, deletes};
}

// The time of pasting 1,000 rows of 3 cells (quantity, supply, notes) from the clipboard, one
// step computed once, with the views updated; and the number of times the figures were told.
std::pair<double, int> PasteTime(rooms::RoomsWindow& window) {
  auto* table = window.findChild<QTableView*>(QStringLiteral("rooms"));
  QAbstractItemModel& model = *table->model();
  QString text;
  for (int i = 0; i < 1000; ++i) {
    text += QStringLiteral("%1\t%2\tpasted %3\n").arg(i % 90 + 1).arg((i % 90 + 2) * 100).arg(i);
  }
  QApplication::clipboard()->setText(text);
  const QModelIndex start = model.index(50'000, 4);
  table->setCurrentIndex(start);
  table->scrollTo(start);
  QCoreApplication::processEvents();
  int told = 0;
  const QMetaObject::Connection counting = QObject::connect(
      window.findChild<rooms::RoomsModel*>(), &rooms::RoomsModel::rowsChanged, [&told] { ++told; });
  const auto begun = Clock::now();
  window.Paste();
  QCoreApplication::processEvents();
  const double time = Milliseconds(Clock::now() - begun);
  QObject::disconnect(counting);
  return {time, told};
}

// The times of sorting the rooms by a column as a click on its header does, ascending and then
// descending, with the views updated; the worst of each column, by its header's name.
std::vector<std::pair<QString, double>> SortTimes(rooms::RoomsWindow& window) {
  auto* table = window.findChild<QTableView*>(QStringLiteral("rooms"));
  QAbstractItemModel& model = *table->model();
  std::vector<std::pair<QString, double>> times;
  for (const int column : {0, 4, model.columnCount() - 2}) {
    double worst = 0;
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      const auto start = Clock::now();
      table->sortByColumn(column, order);
      QCoreApplication::processEvents();
      worst = std::max(worst, Milliseconds(Clock::now() - start));
    }
    times.emplace_back(model.headerData(column, Qt::Horizontal).toString(), worst);
  }
  table->sortByColumn(-1, Qt::AscendingOrder);  // the file's order again
  QCoreApplication::processEvents();
  return times;
}

// The child that opens 1,000,000 rooms, for its peak memory alone.
int OpenOnly(const char* path) {
  rooms::RoomsWindow window(&rooms::WriteReportPdf);
  window.show();
  return OpenSeconds(window, path) < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path dir = fs::temp_directory_path() / ("rooms-bench-" + std::to_string(getpid()));
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 0);  // no recent files of a real user
  QApplication application(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--open") {
    return OpenOnly(argv[2]);
  }
  fs::create_directories(dir);
  MakeSchedule(dir / "rooms.csv", 100'000);
  MakeSchedule(dir / "million.csv", 1'000'000);
  const std::string program = VENTORIX_SCHEDULE;

  double command = -1;
  double window = -1;
  std::vector<double> quantities;
  std::vector<double> moves;
  std::pair<std::vector<double>, std::vector<double>> insertsDeletes;
  std::pair<double, int> paste{-1, 0};
  std::vector<std::pair<QString, double>> sorts;
  for (int round = 0; round < 3; ++round) {  // the best of three, for both alike
    const double run = Run({program, (dir / "rooms.csv").string()}).first;
    if (run >= 0 && (command < 0 || run < command)) {
      command = run;
    }
    rooms::RoomsWindow shown(&rooms::WriteReportPdf);
    shown.resize(1000, 700);
    shown.show();
    const double opened = OpenSeconds(shown, dir / "rooms.csv");
    if (opened >= 0 && (window < 0 || opened < window)) {
      window = opened;
    }
    if (round == 0 && opened >= 0) {
      Settle();
      quantities = EditTimes(shown, 4, {QStringLiteral("12"), QStringLiteral("250.5")});
      moves = EditTimes(shown, 1, {QStringLiteral("AHU-7"), QStringLiteral("AHU-499")});
      insertsDeletes = InsertDeleteTimes(shown);
      paste = PasteTime(shown);
      sorts = SortTimes(shown);
    }
    shown.setWindowModified(false);
  }
  const auto [million, peak] = Run({"/proc/self/exe", "--open", (dir / "million.csv").string()});
  fs::remove_all(dir);
  if (command < 0 || window < 0 || million < 0 || quantities.empty()) {
    std::printf("a run failed\n");
    return 1;
  }
  std::printf(
      "open 100,000 rooms: window %.3f s, ventorix-schedule to /dev/null %.3f s: %.2fx "
      "(goal <= 1.5x)\n",
      window, command, window / command);
  // The first edit apart: it is the first use of the code that edits and of some glyphs.
  const double first = quantities.front();
  std::sort(quantities.begin(), quantities.end());
  std::sort(moves.begin(), moves.end());
  std::printf(
      "an edit at 100,000 rooms, quantity: the first %.2f ms; all: median %.2f ms, worst %.2f ms "
      "(goal < 5 ms)\n",
      first, quantities[quantities.size() / 2], quantities.back());
  std::printf(
      "an edit at 100,000 rooms, room to another system: median %.2f ms, worst %.2f ms "
      "(goal < 5 ms)\n",
      moves[moves.size() / 2], moves.back());
  const auto& [inserts, deletes] = insertsDeletes;
  std::printf("a room inserted at 100,000 rooms: median %.2f ms, worst %.2f ms (goal < 5 ms)\n",
              inserts[inserts.size() / 2], inserts.back());
  std::printf("a room deleted at 100,000 rooms: median %.2f ms, worst %.2f ms (goal < 5 ms)\n",
              deletes[deletes.size() / 2], deletes.back());
  std::printf(
      "1,000 x 3 cells pasted at 100,000 rooms: %.1f ms, figures told %d time(s) "
      "(goal < 100 ms, once)\n",
      paste.first, paste.second);
  for (const auto& [column, time] : sorts) {
    std::printf("a sort at 100,000 rooms by %s: %.1f ms (goal < 200 ms)\n", qPrintable(column),
                time);
  }
  std::printf("open 1,000,000 rooms: %.2f s, peak memory %ld kB (goal < 1,048,576 kB)\n", million,
              peak);
  return 0;
}
