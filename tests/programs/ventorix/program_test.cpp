// The built program in a real window on a private X server, closed the way a window manager's
// close box closes it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/garbage_settings.h"
#include "tests/support/x11_session.h"

namespace calculator::testing {
namespace {

constexpr char kCaption[] = "Ventorix Estimator RE:ASHRAE Standard 62-89";
constexpr unsigned long kNavy = 0x000080;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ventorix-XXXXXX").string();
  return mkdtemp(pattern.data());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

bool IsYellowish(unsigned long rgb) {
  return ((rgb >> 16) & 0xFF) > 160 && ((rgb >> 8) & 0xFF) > 160 && (rgb & 0xFF) < 100;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// The program's window once its result box is painted navy, or nothing. The screen draws
// everything `scale` times as large.
std::optional<Window> WaitUntilPainted(X11Session& session, pid_t program, int scale = 1) {
  const auto window = session.WaitForWindow(kCaption, std::chrono::seconds(20), program);
  if (!window) {
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto pixels = session.Pixels(*window, (332 + 45) * scale, (108 + 11) * scale, 1, 1);
    if (!pixels.empty() && pixels[0] == kNavy) {
      return window;
    }
    usleep(50'000);
  }
  return std::nullopt;
}

// Closes the window by its close box and gives the program's exit status.
std::optional<int> CloseByCloseBox(X11Session& session, Window window, pid_t program) {
  session.SendDeleteWindow(window);
  return session.WaitForExit(program, std::chrono::seconds(20));
}

// The size of the first picture of the window's icon, as a taskbar reads it.
std::pair<long, long> IconSize(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::pair<long, long> size{0, 0};
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (count == 2 && format == 32) {
      const auto* values = reinterpret_cast<const long*>(data);
      size = {values[0], values[1]};
    }
    XFree(data);
  }
  return size;
}

const std::filesystem::path kSettingsFile = std::filesystem::path("Orvanta") / "Orvanta.conf";

// Starts the program on a screen that draws `scale` times as large, checks the window's size
// and its result box (navy, with the yellow "0"), closes it by its close box and reads what it
// stored. Whole pixels of any scale are whole twips.
void OpenPaintAndClose(int scale) {
  X11Session session(96 * scale);
  ASSERT_TRUE(session.Started()) << "Xvfb did not start";
  const auto config = MakeTemporaryFolder();
  const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
  ASSERT_GT(program, 0);
  const auto window = WaitUntilPainted(session, program, scale);
  ASSERT_TRUE(window.has_value()) << "no window was painted";

  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(session.display(), *window, &attributes));
  EXPECT_EQ(attributes.width, 390 * scale);
  EXPECT_EQ(attributes.height, 142 * scale);
  const auto result = session.Pixels(*window, 332 * scale, 108 * scale, 53 * scale, 22 * scale);
  ASSERT_EQ(result.size(), 53U * 22U * scale * scale);
  EXPECT_GT(std::count(result.begin(), result.end(), kNavy), 53 * 22 * scale * scale / 2);
  EXPECT_TRUE(std::any_of(result.begin(), result.end(), IsYellowish));
  EXPECT_EQ(IconSize(session.display(), *window), std::make_pair(32L, 32L));

  EXPECT_EQ(CloseByCloseBox(session, *window, program), std::optional<int>(0));
  const std::string stored = ReadFile(config / kSettingsFile);
  for (const char* line : {"[Settings]", "frmVentorix-Left=0", "frmVentorix-Top=0",
                           "Ventorix-cboAPP=0", "Ventorix-cboSAP=0"}) {
    EXPECT_NE(stored.find(line), std::string::npos) << line << " in:\n" << stored;
  }
  std::filesystem::remove_all(config);
}

TEST(Program, OpensPaintsClosesByTheCloseBoxAndStoresItsSettings) {
  OpenPaintAndClose(1);
}

TEST(Program, ScalesWithAScreenOfTwiceTheResolution) {
  OpenPaintAndClose(2);
}

// Qt's own options and anything else on the command line change nothing: the window keeps its
// caption, its stored place and its look.
TEST(Program, ArgumentsChangeNothing) {
  X11Session session(96);
  ASSERT_TRUE(session.Started()) << "Xvfb did not start";
  const auto config = MakeTemporaryFolder();
  WriteFile(config / kSettingsFile, "[Settings]\nfrmVentorix-Left=1500\nfrmVentorix-Top=600\n");
  const pid_t program = session.StartProgram(
      VENTORIX_PROGRAM, config, {},
      {"-qwindowtitle", "X", "-qwindowgeometry", "600x400+200+150", "-style", "windows",
       "-stylesheet", "/nonexistent.qss", "-reverse", "--help", "anything"});
  ASSERT_GT(program, 0);
  const auto window = WaitUntilPainted(session, program);  // found by its own caption
  ASSERT_TRUE(window.has_value()) << "no window with the program's caption was painted";
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(session.display(), *window, &attributes));
  EXPECT_EQ(attributes.width, 390);
  EXPECT_EQ(attributes.height, 142);
  EXPECT_EQ(session.Position(*window), std::make_pair(100, 40));  // 1500 and 600 twips
  EXPECT_EQ(CloseByCloseBox(session, *window, program), std::optional<int>(0));
  std::filesystem::remove_all(config);
}

// Where the settings can't be written, the program opens, works and ends as always, and what
// stood there stays as it was.
TEST(Program, WorksAndEndsWhereNoSettingsCanBeWritten) {
  const struct {
    const char* name;
    bool rootWritesAnyway;
    std::filesystem::path what;  // below the settings folder
    std::string content;
    bool placedAtZero;
  } rows[] = {
      // A file stands where the settings folder should be.
      {"a file for the folder", false, "Orvanta", "not a folder", true},
      // The folder is read-only and holds an earlier file.
      {"a read-only folder", true, kSettingsFile,
       "[Settings]\nVentorix-cboAPP=4\nVentorix-cboSAP=2\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.rootWritesAnyway && geteuid() == 0) {
      continue;  // root writes into read-only folders; the file-for-folder row covers it
    }
    X11Session session;
    ASSERT_TRUE(session.Started());
    const auto config = MakeTemporaryFolder();
    WriteFile(config / row.what, row.content);
    if (row.rootWritesAnyway) {
      std::filesystem::permissions(config / "Orvanta", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    }
    const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
    const auto window = WaitUntilPainted(session, program);
    ASSERT_TRUE(window.has_value());
    if (row.placedAtZero) {
      EXPECT_EQ(session.Position(*window), std::make_pair(0, 0));
    }
    EXPECT_EQ(CloseByCloseBox(session, *window, program), std::optional<int>(0));
    EXPECT_EQ(ReadFile(config / row.what), row.content);
    std::filesystem::permissions(config, std::filesystem::perms::owner_all);
    if (std::filesystem::is_directory(config / "Orvanta")) {
      std::filesystem::permissions(config / "Orvanta", std::filesystem::perms::owner_all);
    }
    std::filesystem::remove_all(config);
  }
}

TEST(Program, StartsWhateverTheSettingsFileHolds) {
  X11Session session;
  ASSERT_TRUE(session.Started());
  for (const auto& [name, content] : GarbageSettingsFiles()) {
    SCOPED_TRACE(name);
    const auto config = MakeTemporaryFolder();
    WriteFile(config / kSettingsFile, content);
    const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
    const auto window = WaitUntilPainted(session, program);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(CloseByCloseBox(session, *window, program), std::optional<int>(0));
    std::filesystem::remove_all(config);
  }
}

TEST(Program, AKilledProgramLeavesTheSettingsAsTheyWere) {
  X11Session session;
  ASSERT_TRUE(session.Started());
  const auto config = MakeTemporaryFolder();
  const std::string earlier =
      "[Settings]\nfrmVentorix-Left=1500\nfrmVentorix-Top=600\nVentorix-cboAPP=4\n"
      "Ventorix-cboSAP=2\n";
  WriteFile(config / kSettingsFile, earlier);
  const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
  const auto window = WaitUntilPainted(session, program);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(session.Position(*window), std::make_pair(100, 40));
  kill(program, SIGKILL);
  EXPECT_EQ(session.WaitForExit(program, std::chrono::seconds(20)), std::optional<int>(128 + 9));
  EXPECT_EQ(ReadFile(config / kSettingsFile), earlier);
  std::filesystem::remove_all(config);
}

TEST(Program, TheCopyThatClosesLastDecides) {
  X11Session session;
  ASSERT_TRUE(session.Started());
  const auto config = MakeTemporaryFolder();
  const pid_t first = session.StartProgram(VENTORIX_PROGRAM, config);
  const auto firstWindow = WaitUntilPainted(session, first);
  ASSERT_TRUE(firstWindow.has_value());
  const pid_t second = session.StartProgram(VENTORIX_PROGRAM, config);
  const auto secondWindow = WaitUntilPainted(session, second);
  ASSERT_TRUE(secondWindow.has_value());
  session.Move(*firstWindow, 30, 20);
  session.Move(*secondWindow, 150, 90);
  for (int attempt = 0; attempt < 100 && session.Position(*secondWindow).first != 150; ++attempt) {
    usleep(20'000);
  }
  // Each program learns of its new place from the ConfigureNotify that the X server sends it,
  // and nothing it does on that event can be seen from here: no repaint, no property, no
  // write until it closes, which is what this test checks. So the wait is a fixed one, ample
  // for two event loops that have nothing else to do.
  usleep(500'000);
  EXPECT_EQ(CloseByCloseBox(session, *firstWindow, first), std::optional<int>(0));
  EXPECT_NE(ReadFile(config / kSettingsFile).find("frmVentorix-Left=450"), std::string::npos);
  EXPECT_EQ(CloseByCloseBox(session, *secondWindow, second), std::optional<int>(0));
  const std::string stored = ReadFile(config / kSettingsFile);
  for (const char* line : {"frmVentorix-Left=2250", "frmVentorix-Top=1350", "Ventorix-cboAPP=0",
                           "Ventorix-cboSAP=0"}) {
    EXPECT_NE(stored.find(line), std::string::npos) << line << " in:\n" << stored;
  }
  std::filesystem::remove_all(config);
}

TEST(Program, SaysPlainlyThatItNeedsADisplay) {
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + VENTORIX_PROGRAM +
      "' 2>&1";
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, output) != nullptr) {
    text += buffer;
  }
  const int status = pclose(output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(text.find("needs a graphical desktop"), std::string::npos) << text;
}

}  // namespace
}  // namespace calculator::testing
