#pragma once

#include <string>
#include <vector>

namespace bench {

// How long a program ran, wall clock, and the most memory it held.
struct Measure {
  double seconds = -1;  // negative where it failed
  long peakKilobytes = 0;
};

// Runs command (its first word found on PATH) to its end, standard output into the file at
// output (created or emptied) and standard error, where quiet, into nothing.
Measure TimeCommand(std::vector<std::string> command, const std::string& output = "/dev/null",
                    bool quiet = false);

// The faster of runs runs of the command, each as TimeCommand would make it.
Measure BestOf(int runs, const std::vector<std::string>& command,
               const std::string& output = "/dev/null", bool quiet = false);

}  // namespace bench
