/*
 * Hands the command line to hk::mainwindow::Main and returns its exit code.
 */
#include "mainwindow/Main.h"

int main(int argc, char *argv[])
{
    return hk::mainwindow::Main(argc, argv);
}
