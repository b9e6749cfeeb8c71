#pragma once

class TF_Admin;
class TF_Tablo;

// Keys for the buttons an operator needs during a bout, so the keyboard keeps
// working after a show of the board has made the board the active window:
// F5 start, F6 pause, F7 stop and F11 expand in either window, Escape on the board
// hides it; F9 checks the gong. Each key clicks its button, so it does what the button does and
// nothing while the button is disabled.
//
// A key acts on a fresh press only: holding it down acts once, however the window
// system reports its auto-repeat (flagged repeats, presses without releases, or the
// release/press pairs X sends).
namespace Hotkeys {

void install(TF_Admin *console, TF_Tablo *board);

} // namespace Hotkeys
