#pragma once

#include <functional>
#include <memory>

class TF_Admin;

// Builds both windows, shows the console and runs the event loop.
// Returns 0 on every path, also after a start-up error. `started`, when given, runs
// once the console is shown (test programs drive the real program through it).
int runProgram(int &argc, char **argv, const std::function<void(TF_Admin *)> &started = {});

class TF_Tablo;

// What the operator gets beyond the two windows: hotkeys, displays kept awake while
// the board is shown, the board hidden when its display is removed.
void addOperatorAids(TF_Admin *console, TF_Tablo *board);

// The part of start-up after the application object exists: translation, typeface, console,
// board (owned by the console), the operator aids. Throws on a start-up error; the windows stay
// hidden.
std::unique_ptr<TF_Admin> createWindows();

// Puts the console's whole frame, centred, inside the work area of its display; where
// its client area does not fit there, the console is drawn scaled down to fit. Done
// again once the window manager has put its frame on, whose size is known only then.
void placeOnWorkArea(TF_Admin *console);

// All of start-up once the application object exists: resources, icon, both windows,
// and the console centred on the primary screen and shown. Throws on a start-up error.
std::unique_ptr<TF_Admin> openConsole();
