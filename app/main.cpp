/*
 * Runs the whole program, then passes its result through endOfMain.
 */
#include "processexit.h"
#include "startup.h"

int main(int argc, char **argv)
{
    // The application object, local to runProgram, is already destroyed when endOfMain starts.
    return endOfMain(runProgram(argc, argv));
}
