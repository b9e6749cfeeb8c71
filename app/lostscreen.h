#pragma once

#include <QString>

class QScreen;
class QWidget;
class TF_Admin;
class TF_Tablo;

// When a display is removed, Qt moves the windows on it to the primary display,
// which is normally the operator's: an expanded board there would cover the console
// and, being owned by it, take its input. So a board on the removed display is
// hidden instead and placed on a remaining display, preferably not the console's.
// Where only the console's is left, the board's shows are held until a display comes
// back for it (F11 still shows it there, on the operator's word); not where the display
// removed was the console's own too.
// Returns true when the board was visible and is now hidden.
bool hideFromRemovedScreen(TF_Tablo *board, QScreen *removed, const QWidget *console);

// A display added while the board is still hidden since its display was removed: the
// board is placed on it, unless it is the console's, and shows are no longer held. A
// board that was shown when its display went, or that a show asked for meanwhile, comes
// back by itself there, expanded, without taking the keyboard from the console.
// Returns true when it came back so.
bool returnToAddedScreen(TF_Tablo *board, QScreen *added, const QWidget *console);

// What the operator is told when the board was hidden so, when a show was held back, and
// when it came back.
QString boardHiddenMessage();
QString boardHeldMessage();
QString boardDisplayBackMessage();

// Hides the board from a removed display and returns it to one added again, telling the
// operator in the status line; a note that the board is hidden is cleared once it shows.
void watchScreens(TF_Admin *console, TF_Tablo *board);
