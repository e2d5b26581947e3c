/*
 * Starts the program: passes the command line to app::runProgram and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv)
{
    return app::runProgram(argc, argv);
}
