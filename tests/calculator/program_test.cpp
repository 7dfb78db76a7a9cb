// The built program in a real window on a private X server, closed the way a window manager's
// close box closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "x11_session.h"

namespace calculator::testing {
namespace {

constexpr char kCaption[] = "Ventorix Estimator RE:ASHRAE Standard 62-89";
constexpr unsigned long kNavy = 0x000080;

std::filesystem::path MakeTemporaryFolder() {
  // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer. It returns a pointer into
  // that buffer, and the path copies the name before pattern goes.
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
  // Bounds rather than one exact colour let the blended edges of a glyph count, while navy fails
  // on red and green, and white on blue.
  return ((rgb >> 16) & 0xFF) > 160 && ((rgb >> 8) & 0xFF) > 160 && (rgb & 0xFF) < 100;
}

TEST(Program, OpensPaintsClosesByTheCloseBoxAndStoresItsSettings) {
  X11Session session;
  ASSERT_TRUE(session.Started()) << "Xvfb did not start";
  const auto config = MakeTemporaryFolder();
  const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
  ASSERT_GT(program, 0);
  const auto window = session.WaitForWindow(kCaption, std::chrono::seconds(20));
  ASSERT_TRUE(window.has_value()) << "no window appeared";

  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(session.display(), *window, &attributes));
  EXPECT_EQ(attributes.width, 390);
  EXPECT_EQ(attributes.height, 142);

  // The result box, 53 x 22 at (332, 108): navy, with the yellow "0" at its left.
  std::vector<unsigned long> result;
  // The window can exist before it is painted, so its pixels are polled for about 5 seconds: 100
  // tries, 50 ms apart.
  for (int attempt = 0; attempt < 100; ++attempt) {
    result = session.Pixels(*window, 332, 108, 53, 22);
    // Pixels run row by row: row 11, column 45 is index 628, at mid-height and well to the right
    // of the "0". The empty check comes first because an empty result has nothing to index.
    if (!result.empty() && result[11 * 53 + 45] == kNavy) {
      break;  // painted
    }
    usleep(50'000);
  }
  // Polling that runs out does not fail by itself; these checks do. The size is asserted first
  // because the indexing below relies on it.
  ASSERT_EQ(result.size(), 53U * 22U);
  EXPECT_EQ(result[11 * 53 + 45], kNavy);
  EXPECT_GT(std::count(result.begin(), result.end(), kNavy), 53 * 22 / 2);
  EXPECT_TRUE(std::any_of(result.begin(), result.end(), IsYellowish));

  session.SendDeleteWindow(*window);
  // The settings are read only after the exit, so that whatever the program writes while closing
  // is complete.
  const auto exitStatus = session.WaitForExit(program, std::chrono::seconds(20));
  ASSERT_TRUE(exitStatus.has_value()) << "the program did not end";
  EXPECT_EQ(*exitStatus, 0);
  const std::string stored = ReadFile(config / "Orvanta" / "Orvanta.conf");
  for (const char* line : {"[Settings]", "frmVentorix-Left=0", "frmVentorix-Top=0",
                           "Ventorix-cboAPP=0", "Ventorix-cboSAP=0"}) {
    EXPECT_NE(stored.find(line), std::string::npos) << line << " in:\n" << stored;
  }
  std::filesystem::remove_all(config);
}

TEST(Program, ScalesWithAScreenOfTwiceTheResolution) {
  X11Session session(192);
  ASSERT_TRUE(session.Started()) << "Xvfb did not start";
  const auto config = MakeTemporaryFolder();
  const pid_t program = session.StartProgram(VENTORIX_PROGRAM, config);
  const auto window = session.WaitForWindow(kCaption, std::chrono::seconds(20));
  ASSERT_TRUE(window.has_value()) << "no window appeared";
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(session.display(), *window, &attributes));
  EXPECT_EQ(attributes.width, 780);
  EXPECT_EQ(attributes.height, 284);
  // The result box at twice its place and size, navy once painted.
  std::vector<unsigned long> result;
  for (int attempt = 0; attempt < 100; ++attempt) {
    result = session.Pixels(*window, 664, 216, 106, 44);
    // Row 22 of 44, column 95 of 106, is index 2,427: again mid-height and right of the digit.
    if (!result.empty() && result[22 * 106 + 95] == kNavy) {
      break;
    }
    usleep(50'000);
  }
  ASSERT_EQ(result.size(), 106U * 44U);
  EXPECT_EQ(result[22 * 106 + 95], kNavy);
  EXPECT_TRUE(std::any_of(result.begin(), result.end(), IsYellowish));
  session.SendDeleteWindow(*window);
  // A time-out gives an empty optional, which is unequal to 0, so one comparison catches both a
  // hang and a bad exit status.
  EXPECT_EQ(session.WaitForExit(program, std::chrono::seconds(20)), std::optional<int>(0));
  // Whole pixels of either scale are whole twips.
  const std::string stored = ReadFile(config / "Orvanta" / "Orvanta.conf");
  EXPECT_NE(stored.find("frmVentorix-Left=0"), std::string::npos) << stored;
  std::filesystem::remove_all(config);
}

TEST(Program, SaysPlainlyThatItNeedsADisplay) {
  // popen captures standard output alone, hence 2>&1. env -u removes the variables for this run
  // only, and the quotes keep a path with blanks as one word.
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
  // pclose returns a wait status, not the exit code: an exit with 1 arrives as 256, so it is
  // unpacked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(text.find("needs a graphical desktop"), std::string::npos) << text;
}

}  // namespace
}  // namespace calculator::testing
