/*
 * Gives a test its own Xvfb display and acts on the programs running there through Xlib. The
 * constructor finds a display number, starts the server and connects to it; StartProgram then
 * launches programs on that display and remembers their process ids. WaitForWindow supplies the
 * window that the moving, reading and closing methods work on. WaitForExit collects a program that
 * ends, and the destructor kills those still remembered before it stops the server.
 */
#include "tests/support/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace calculator::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The pointer lists borrow the text of both vectors, which live until the call returns. The casts
// only satisfy the signature, as posix_spawnp does not change the strings. Returns -1 when nothing
// was started.
pid_t Spawn(const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& entry : environment) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  return pid;
}

// The environment of the tests, less what must differ for the program under test.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& replaced) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    // The two Qt variables are dropped because an inherited platform or scale would change how the
    // program draws. A caller can still set them, since the loop below adds whatever is in
    // replaced.
    if (replaced.count(name) == 0 && name != "QT_QPA_PLATFORM" && name != "QT_SCALE_FACTOR") {
      environment.push_back(text);
    }
  }
  for (const auto& [name, value] : replaced) {
    if (!value.empty()) {
      environment.push_back(name + "=" + value);
    }
  }
  return environment;
}

// A running server normally leaves a socket and a lock file, and either one rules the number out.
// The answer can be outdated a moment later, which is why the constructor also watches for a
// server that exits early.
bool DisplayFree(int number) {
  const std::string n = std::to_string(number);
  return access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0 &&
         access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0;
}

// Xlib's default handler ends the process on an error such as a window that no longer exists. The
// handler is set for the whole process, not for one display.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

X11Session::X11Session(int dotsPerInch) {
  XSetErrorHandler(IgnoreErrors);  // windows come and go while the tree is walked
  // Starting from the process id keeps tests that run side by side apart: process 1234 begins at
  // 90 + 34 = 124 and goes on to 131, 138 and so on, below 400.
  for (int number = 90 + static_cast<int>(getpid() % 50); number < 400 && display_ == nullptr;
       number += 7) {
    if (!DisplayFree(number)) {
      continue;
    }
    name_ = ":" + std::to_string(number);
    server_ = Spawn({"Xvfb", name_, "-screen", "0", "1024x768x24", "-dpi",
                     std::to_string(dotsPerInch), "-nolisten", "tcp"},
                    EnvironmentWith({}));
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    // The server needs time before it accepts connections, so connecting is tried again every 50
    // ms until the deadline.
    while (display_ == nullptr && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      display_ = XOpenDisplay(name_.c_str());
      int status = 0;
      if (display_ == nullptr && waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;  // that display was taken after all; try the next
        break;
      }
    }
  }
  if (display_ != nullptr) {
    // Desktops tell programs their resolution through Xft.dpi, as xrdb would set it.
    const std::string resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.c_str()),
                    static_cast<int>(resources.size()));
    // Waits until the server has handled the request, so a program started next, on its own
    // connection, finds the resolution in place.
    XSync(display_, False);
  }
}

// The order matters: the connection is closed while the server still runs, because Xlib ends the
// whole process when it loses its server. The waitpid calls leave no zombies behind.
X11Session::~X11Session() {
  for (pid_t program : programs_) {
    if (kill(program, SIGKILL) == 0) {
      waitpid(program, nullptr, 0);
    }
  }
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

pid_t X11Session::StartProgram(const std::string& program,
                               const std::filesystem::path& configFolder,
                               const std::map<std::string, std::string>& environment,
                               const std::vector<std::string>& arguments) {
  auto replaced = environment;
  // Set after the copy, so these two win over entries of the same name from the caller.
  replaced["DISPLAY"] = name_;
  replaced["XDG_CONFIG_HOME"] = configFolder.string();
  std::vector<std::string> command = {program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const pid_t pid = Spawn(command, EnvironmentWith(replaced));
  // A failed start must stay off the list, because kill with -1 signals every process the user may
  // signal.
  if (pid > 0) {
    programs_.push_back(pid);
  }
  return pid;
}

namespace {

// Reads the process id that a window announces about itself, or gives -1 where it has none.
pid_t OwnerOf(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  pid_t owner = -1;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (count == 1 && format == 32) {
      // Xlib hands over 32-bit property items as longs, even where a long has 64 bits, so the data
      // is read as unsigned long.
      owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    XFree(data);
  }
  return owner;
}

}  // namespace

std::pair<int, int> X11Session::Position(Window window) {
  int x = 0;
  int y = 0;
  Window child = 0;
  // Translates the window's own origin into root coordinates, which gives its place on the screen
  // whatever its parent is.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

void X11Session::Move(Window window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  // Returns once the server has handled the move; the program itself may not have reacted yet.
  XSync(display_, False);
}

// Looks only at direct children of the root window, every 50 ms until the timeout. A negative
// owner accepts a window of any process.
std::optional<Window> X11Session::WaitForWindow(const std::string& title,
                                                std::chrono::seconds timeout, pid_t owner) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      std::optional<Window> found;
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display_, children[i], &name) && name != nullptr) {
          // A window can have its title before it is shown, so it counts only once it is viewable.
          // One that vanished since the tree was read fails the attribute call and is passed over.
          if (title == name && XGetWindowAttributes(display_, children[i], &attributes) &&
              attributes.map_state == IsViewable &&
              (owner < 0 || OwnerOf(display_, children[i]) == owner)) {
            found = children[i];
          }
          XFree(name);
        }
      }
      if (children != nullptr) {
        XFree(children);
      }
      if (found) {
        return found;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

// Pixels come row by row: with a width of 10, row 2 and column 3 are at index 23. The result is
// empty when the image cannot be fetched, for example where the rectangle reaches outside the
// window.
std::vector<unsigned long> X11Session::Pixels(Window window, int x, int y, int width, int height) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return pixels;
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Keeps the 24 bits of colour, so an unused top byte cannot upset a comparison.
      pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFFUL);
    }
  }
  XDestroyImage(image);
  return pixels;
}

// Asks the window to close as a window manager would, which lets the program run its own closing
// steps.
void X11Session::SendDeleteWindow(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Without the flush the event could stay in Xlib's buffer, since WaitForExit makes no Xlib call
  // that would send it.
  XFlush(display_);
}

std::optional<int> X11Session::WaitForExit(pid_t program, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(program, &status, WNOHANG) == program) {
      // The system may reuse the id of a collected process, so it is forgotten here and the
      // destructor cannot kill a stranger.
      std::erase(programs_, program);
      // An exit with 3 gives 3, and an end by signal 9 gives 137, as a shell reports it.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A program still running at the timeout stays on the list for the destructor to kill.
  return std::nullopt;
}

}  // namespace calculator::testing
