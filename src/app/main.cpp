#include "startup/Main.h"

int main(int argc, char *argv[])
{
    return hk::startup::Main(argc, argv);
}
