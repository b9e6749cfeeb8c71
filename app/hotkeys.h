#pragma once

class TF_Admin;
class TF_Tablo;

// The operator's keys, in either window, so the keyboard keeps working after a show of
// the board has made the board the active window: F5 start, F6 pause, F7 stop, F11
// expand the board, F12 hide it; PageDown start or pause and PageUp pause (a presenter's
// keys); F9 check the gong; F8 undo and Shift+F8 redo; Ctrl+Up / Ctrl+Down one second
// more or less on the clock, with Shift ten. A key that clicks a button does what the
// button does and nothing while the button is disabled. Escape does nothing: a presenter
// sends it. A key with other modifiers than its own is not that key.
//
// A key acts on a fresh press only: holding it down acts once, however the window
// system reports its auto-repeat (flagged repeats, presses without releases, or the
// release/press pairs X sends).
namespace Hotkeys {

void install(TF_Admin *console, TF_Tablo *board);

} // namespace Hotkeys
