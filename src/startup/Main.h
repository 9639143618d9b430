#pragma once

#include <memory>

namespace hk::mainwindow {
class MDIHousekeeping;
}

namespace hk::startup {

class Program;

// The program's entry: log-in, hospital record, search components, then the frame window.
int Main(int argc, char *argv[]);

// The start-up steps on the program-wide values `p`, whose CurrentUser is made and not yet
// logged in. Returns the frame window when it was shown, or null when start-up ended.
// Failures show their message and return null.
std::unique_ptr<mainwindow::MDIHousekeeping> StartUp(Program &p);

// Start-up, then the frame's event loop; the program's exit code, non-zero when start-up
// ended before the frame showed.
int Run(Program &p);

} // namespace hk::startup
