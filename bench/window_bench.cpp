// The calculator window against a plain form of the same size with nineteen plain controls of
// the same kinds, in one run: start-up until the first paint, one keystroke until the result
// box holds its new text, and the peak memory of each, started and closed once painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "calculator/window/form_layout.h"
#include "calculator/window/form_look.h"
#include "calculator/window/frm_ventorix.h"
#include "settings/qsettings_store.h"

namespace {

// Counts the paint events that reach a window.
class PaintWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
};

// Runs the event loop until the filter has seen a paint, and returns without one after 1,000
// rounds, so that a window never painted cannot hang the run. The window has to be shown first.
void ShowUntilPainted(QWidget& window) {
  PaintWatcher watcher;
  window.installEventFilter(&watcher);
  for (int round = 0; watcher.paints == 0 && round < 1000; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  window.removeEventFilter(&watcher);
}

// The same kinds of controls at the same places, showing the same texts, without lists,
// settings or logic: with the toolkit's default fonts and colours, or with the window's look.
std::unique_ptr<QWidget> PlainForm(bool withLook) {
  auto form = std::make_unique<QWidget>();
  form->setFixedSize(390, 142);
  if (withLook) {
    form->setFont(calculator::FontOf(8.25, false));
  }
  for (const calculator::ControlLayout& layout : calculator::FormControls()) {
    const QString text = QString::fromUtf8(layout.text.data(), layout.text.size());
    QWidget* control = nullptr;
    switch (layout.kind) {
      case calculator::ControlKind::Label:
        control = new QLabel(text, form.get());
        break;
      case calculator::ControlKind::List:
        control = new QComboBox(form.get());
        break;
      case calculator::ControlKind::TextBox:
        control = new QLineEdit(text, form.get());
        break;
      case calculator::ControlKind::Button:
        control = new QPushButton(text, form.get());
        break;
    }
    if (withLook) {
      calculator::ApplyControlLayout(*control, layout, 96);
    } else {
      // The layout counts fifteen units to a pixel here, and integer division drops the remainder:
      // a left of 120 gives 8, and so does 130.
      control->setGeometry(layout.left / 15, layout.top / 15, layout.width / 15,
                           layout.height / 15);
      control->setVisible(layout.visible);
    }
  }
  return form;
}

// An iteration times the whole life of a form: building, showing, painting and, at the end of the
// loop's body, destroying.
void BM_PlainFormFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto form = PlainForm(false);
    form->show();
    ShowUntilPainted(*form);
  }
}
BENCHMARK(BM_PlainFormFirstPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_PlainFormWithLookFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto form = PlainForm(true);
    form->show();
    ShowUntilPainted(*form);
  }
}
BENCHMARK(BM_PlainFormWithLookFirstPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_CalculatorFirstPaint(benchmark::State& state) {
  settings::QSettingsStore store;
  for (auto _ : state) {
    calculator::frmVentorix window(store);
    window.LoadAndShow();
    ShowUntilPainted(window);
  }
}
BENCHMARK(BM_CalculatorFirstPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Keystroke(benchmark::State& state) {
  settings::QSettingsStore store;
  calculator::frmVentorix window(store);
  window.LoadAndShow();
  ShowUntilPainted(window);
  // findChild goes by object name and gives null for no match, so these have to be the names of
  // the window's own boxes.
  auto* people = window.findChild<QLineEdit*>(QStringLiteral("txtPEOPLE"));
  auto* result = window.findChild<QLineEdit*>(QStringLiteral("txtOA"));
  people->setFocus();
  bool typed = false;
  for (auto _ : state) {
    // A 7 and a Backspace take turns, so the text does not grow from iteration to iteration. The
    // result is read right after the key, so it has to be updated while the key is handled.
    QTest::keyClick(people, typed ? Qt::Key_Backspace : Qt::Key_7);
    typed = !typed;
    benchmark::DoNotOptimize(result->text());
  }
  // Checked once, after the timing: the iterations may end on a 7 or on a Backspace, so more than
  // one text is accepted.
  if (result->text() != QStringLiteral("0") && result->text() != QStringLiteral(" 0") &&
      result->text() != QStringLiteral(" 175")) {
    state.SkipWithError("the result box did not follow the keystrokes");
  }
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints to the console as usual and keeps each benchmark's median; one that did not run reads as
// 0 in Time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The machine is shared: the median of the repetitions, in CPU time, is the steadiest.
    for (const auto& run : runs) {
      if (run.aggregate_name == "median") {
        // The key is the bare function name that main looks up, without the suffix for
        // repetitions. The time is per iteration in the benchmark's own unit, and main's "us"
        // relies on that being microseconds.
        times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) { return times_[name]; }

 private:
  std::map<std::string, double> times_;
};

// Gives this process's peak resident memory, or -1 where the status file has no such line.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      // Skips the six characters of the label; stol passes over blanks and stops before the unit,
      // so "VmHWM: 52000 kB" gives 52000.
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Run in a child process of its own: start the form, close it once painted, print the peak.
int PeakMemoryChild(int argc, char** argv, const char* which) {
  QApplication application(argc, argv);
  if (std::strcmp(which, "plain") == 0) {
    auto form = PlainForm(false);
    form->show();
    ShowUntilPainted(*form);
    form->close();
  } else {
    settings::QSettingsStore store;
    calculator::frmVentorix window(store);
    window.LoadAndShow();
    ShowUntilPainted(window);
    window.close();
  }
  // The high-water mark does not fall when the form closes, so it still covers the painting.
  // Nothing else may go to standard output, as PeakMemoryOf reads all of it as one number.
  std::printf("%ld\n", PeakKilobytes());
  return 0;
}

// Runs this program again as a child for one form. Output that is empty or not a number gives 0,
// and main then prints no ratio.
long PeakMemoryOf(const char* program, const char* which) {
  QProcess child;
  child.start(QString::fromLocal8Bit(program), {QStringLiteral("--peak-memory"), which});
  child.waitForFinished(60000);
  return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is made, which reads it then; a platform already chosen is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir settingsFolder;  // never the user's own settings
  // Done before the branch below, so that the measuring child gets an empty settings folder of its
  // own as well.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
  if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) {
    // Qt sees only the program's name, not the two arguments meant for this branch.
    int childArgc = 1;
    return PeakMemoryChild(childArgc, argv, argv[2]);
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double calculatorTime = reporter.Time("BM_CalculatorFirstPaint");
  for (const char* plain : {"BM_PlainFormFirstPaint", "BM_PlainFormWithLookFirstPaint"}) {
    if (reporter.Time(plain) > 0) {
      std::printf("first paint, calculator / %s (median CPU time): %.2fx\n", plain,
                  calculatorTime / reporter.Time(plain));
    }
  }
  std::printf("one keystroke until the result box follows (median CPU time): %.1f us\n",
              reporter.Time("BM_Keystroke"));
  // Each form gets a fresh process, since this one's peak already includes the benchmarks'
  // windows.
  const long plainPeak = PeakMemoryOf(argv[0], "plain");
  const long formPeak = PeakMemoryOf(argv[0], "form");
  if (plainPeak > 0 && formPeak > 0) {
    std::printf("peak memory, calculator %ld kB / plain form %ld kB: %.2fx\n", formPeak, plainPeak,
                static_cast<double>(formPeak) / static_cast<double>(plainPeak));
  }
  benchmark::Shutdown();
  return 0;
}
