#pragma once

#include "U_Admin.h"

#include <functional>
#include <memory>

// Builds both windows, shows the console and runs the event loop.
// Returns 0 on every path, also after a start-up error. `started`, when given, runs
// once the console is shown (test programs drive the real program through it).
int runProgram(int &argc, char **argv, const std::function<void(TF_Admin *)> &started = {});

// What the operator gets beyond the two windows: hotkeys, displays kept awake while
// the board is shown, the board hidden when its display is removed. Those of the board
// come with the board, whenever it is built.
void addOperatorAids(TF_Admin *console);

// The part of start-up after the application object exists: translation, typeface, console,
// board (owned by the console; built now or at its first use), the operator aids. Throws on a
// start-up error; the windows stay hidden.
std::unique_ptr<TF_Admin> createWindows(TF_Admin::BoardBuild board = TF_Admin::BoardBuild::Now);

// Puts the console's whole frame, centred, inside the work area of its display; where
// its client area does not fit there, the console is drawn scaled down to fit. Done
// again once the window manager has put its frame on, whose size is known only then.
void placeOnWorkArea(TF_Admin *console);

// All of start-up once the application object exists: resources, icon, both windows,
// and the console centred on the primary screen and shown. Throws on a start-up error.
// The hidden board is built once the console's first frame is drawn, or before at its
// first use.
std::unique_ptr<TF_Admin> openConsole();
