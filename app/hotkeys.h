#pragma once

#include <QString>
#include <QWidgetList>
#include <Qt>
#include <span>

class TF_Admin;
class TF_Tablo;

// The operator's keys, in either window, so the keyboard keeps working after a show of
// the board has made the board the active window. kKeys below is the one list of them:
// it makes the bindings, the lines of the tooltips where each key acts and the rows of
// the help's table of keys. A key that clicks a button does what the button does and
// nothing while the button is disabled. Escape does nothing: a presenter sends it. A key
// with other modifiers than its own is not that key.
//
// A key acts on a fresh press only: holding it down acts once, however the window
// system reports its auto-repeat (flagged repeats, presses without releases, or the
// release/press pairs X sends).
namespace Hotkeys {

enum class Command
{
    Help,
    // Opens the hall window, or closes it.
    Hall,
    // The second countdown's keys.
    CountdownStartOrPause,
    CountdownEnd,
    Start,
    Pause,
    Stop,
    Undo,
    Redo,
    CheckGong,
    // Shows a hidden board and expands it; nothing before the first bout start, while
    // "Развернуть табло" is disabled.
    ShowExpanded,
    // Clicks the board's corner button.
    Hide,
    // Adds Key::seconds to the clock (negative: takes them off).
    Correct,
    // A presenter's key: starts a stopped clock, pauses a running one.
    StartOrPause,
};

struct Key
{
    Qt::Key key;
    // Exactly these: Ctrl+F5 is not F5, and Ctrl+Shift+Up is not Ctrl+Up.
    Qt::KeyboardModifiers modifiers;
    Command command;
    // What it does, in the help's table and the tooltips (translated in context "Hotkeys").
    const char *does;
    int seconds = 0;
};

std::span<const Key> keys();

// "F5", "Shift+F8", "Ctrl+↑".
QString name(const Key &key);
// What the key does, translated.
QString does(const Key &key);
// The key's line in the tooltips: "F5 — starts the clock".
QString toolTipLine(const Key &key);
// Where the key's line is shown as a tooltip: the controls the key acts as, or beside.
// Without a board, the console's alone.
QWidgetList toolTipHolders(const Key &key, TF_Admin *console, TF_Tablo *board);

// The keys act on the board through TF_Admin::board(); the board's tooltips come with it.
void install(TF_Admin *console);

} // namespace Hotkeys
