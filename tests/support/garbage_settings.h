// Settings files as a person or a broken disk might leave them, shared by the tests that start
// the program or its window on them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace calculator::testing {

// Each file as a name for the test's trace and the file's whole content.
std::vector<std::pair<std::string, std::string>> GarbageSettingsFiles();

}  // namespace calculator::testing
