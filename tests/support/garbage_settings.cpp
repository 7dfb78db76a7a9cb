/*
 * Builds the bad settings files in memory as pairs of name and content, and leaves writing them to
 * the caller.
 */
#include "tests/support/garbage_settings.h"

namespace calculator::testing {

std::vector<std::pair<std::string, std::string>> GarbageSettingsFiles() {
  std::string randomBytes;
  // A fixed seed gives the same bytes on every run. Unsigned overflow wraps by definition, and
  // bits 16 to 23 are taken because the lowest bits of such a generator repeat quickly.
  unsigned seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245U + 12345U;
    randomBytes.push_back(static_cast<char>(seed >> 16));
  }
  std::vector<std::pair<std::string, std::string>> files = {
      {"random bytes", randomBytes},
      {"invalid UTF-8", "[Settings]\nVentorix-cboAPP=\xff\xfe\xc3\n\xc3\x28=\x80\n"},
      {"a megabyte of text", "[Settings]\nfrmVentorix-Left=" + std::string(1 << 20, '7') + "\n"},
      {"a key repeated", "[Settings]\nVentorix-cboAPP=4\nVentorix-cboAPP=9\nVentorix-cboAPP=x\n"},
  };
  // Each value goes into all four keys at once; the empty one leaves lines such as
  // "Ventorix-cboAPP=".
  for (const char* value : {"1e39", "-1e400", "nan", "0x10", "12abc", ""}) {
    files.emplace_back(std::string("every key ") + value,
                       std::string("[Settings]\nfrmVentorix-Left=") + value +
                           "\nfrmVentorix-Top=" + value + "\nVentorix-cboAPP=" + value +
                           "\nVentorix-cboSAP=" + value + "\n");
  }
  return files;
}

}  // namespace calculator::testing
