#pragma once

#include "consolefixture.h"
#include "startup.h"

// Both windows as the program's start-up makes them: the console fixture's windows with
// the program's shell around them (the operator's keys, the error box for what escapes a
// handler, keep-awake, the board hidden from a removed display), for the tests of that
// shell and those that drive the windows through the operator's keys.
class ProgramFixture : public ConsoleFixture
{
public:
    void setUpWindows() { adopt(createWindows()); }
};
