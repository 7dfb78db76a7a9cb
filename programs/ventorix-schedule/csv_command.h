#pragma once

#include "programs/ventorix-schedule/schedule_options.h"

namespace schedule {

// What the command line asks for short of --report: the rate table, or the schedule run (its
// rooms, its systems or only its check) to standard output or to the file of -o. The exit
// status.
int RunCsv(const Options& options);

}  // namespace schedule
