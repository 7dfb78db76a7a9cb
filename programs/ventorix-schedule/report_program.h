#pragma once

namespace schedule {

// Replaces this process with ventorix-schedule-report, the program that draws --report, with
// the same arguments and environment: standard input, the outputs, the messages and the exit
// status are then that program's. It is looked for where an install puts it, in
// libexec/ventorix beside the program's bin folder, then in the program's own folder, where the
// build leaves the two. Returns only when it can't be run, said, with the exit status.
int ExecReportProgram(char** argv);

}  // namespace schedule
