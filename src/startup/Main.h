#pragma once

namespace hk::startup {

// The program's entry: log-in, hospital record, search components, then the frame window.
int Main(int argc, char *argv[]);

} // namespace hk::startup
