#include "Main.h"

#include <QApplication>

namespace hk::startup {

int Main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}

} // namespace hk::startup
