#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calculator::testing {

// A private X server (Xvfb) on a free display, and the program started on it as a person
// would start it. Both end with the session.
class X11Session {
 public:
  explicit X11Session(int dotsPerInch = 96);
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  bool Started() const { return display_ != nullptr; }
  Display* display() const { return display_; }
  // ":93", for DISPLAY.
  const std::string& name() const { return name_; }

  // Starts the program with this settings folder and the extra environment given.
  pid_t StartProgram(const std::string& program, const std::filesystem::path& configFolder,
                     const std::map<std::string, std::string>& environment = {},
                     const std::vector<std::string>& arguments = {});
  // The program's mapped top-level window with this title, waiting for it up to the timeout.
  // With a process id, only a window of that process counts.
  std::optional<Window> WaitForWindow(const std::string& title, std::chrono::seconds timeout,
                                      pid_t owner = -1);
  // Where the window stands on the screen, and moving it as a person dragging it would.
  std::pair<int, int> Position(Window window);
  void Move(Window window, int x, int y);
  // The colour (0xRRGGBB) of each pixel of a rectangle of the window.
  std::vector<unsigned long> Pixels(Window window, int x, int y, int width, int height);
  // What a window manager sends when its close box is clicked.
  void SendDeleteWindow(Window window);
  // The program's exit status, waiting up to the timeout; nothing if it has not ended.
  std::optional<int> WaitForExit(pid_t program, std::chrono::seconds timeout);

 private:
  pid_t server_ = -1;
  Display* display_ = nullptr;
  std::string name_;
  std::vector<pid_t> programs_;
};

}  // namespace calculator::testing
