#pragma once

#include <memory>

namespace hk::startup {
class Program;
}

namespace hk::mainwindow {

class MDIHousekeeping;

// The program's entry: log-in, hospital record, search components, then the frame window.
int Main(int argc, char *argv[]);

// The start-up steps on the program-wide values `p`, whose CurrentUser is made and not yet
// logged in. Returns the frame window when it was shown, or null when start-up ended.
// Failures show their message and return null.
std::unique_ptr<MDIHousekeeping> StartUp(startup::Program &p);

// Start-up, then the frame's event loop; the program's exit code, non-zero when start-up
// ended before the frame showed.
int Run(startup::Program &p);

} // namespace hk::mainwindow
