#pragma once

namespace calculator {

class frmVentorix;

// The one program-wide reference to the calculator window. Its first use creates the window;
// the window's unload clears it, and the window is destroyed once its unloading has finished.
class WindowReference {
 public:
  frmVentorix& Get();
  void Clear();

 private:
  frmVentorix* window_ = nullptr;
};

namespace Module1 {

WindowReference& TheWindow();

// The program's start: shows the calculator window (not modal, no owner) and runs the event
// loop until the window is gone. A QApplication must exist. The command line is not read.
int Main();

}  // namespace Module1
}  // namespace calculator
