#pragma once

#include <QString>

class QScreen;
class QWidget;
class TF_Admin;
class TF_Tablo;

// When a display is removed, Qt moves the windows on it to the primary display,
// which is normally the operator's: an expanded board there would cover the console
// and, being owned by it, take its input. So a board on the removed display is
// hidden instead and placed on a remaining display, preferably not the console's,
// where its next show brings it back as it was, expanded or not.
// Returns true when the board was visible and is now hidden.
bool hideFromRemovedScreen(QWidget *board, QScreen *removed, const QWidget *console);

// A display added while the board is still hidden since its display was removed: the
// board is placed on it, unless it is the console's, where F11 brings it back.
// Returns true when it was placed so.
bool returnToAddedScreen(QWidget *board, QScreen *added, const QWidget *console);

// What the operator is told when the board was hidden so, and when a display for it
// is back.
QString boardHiddenMessage();
QString boardDisplayBackMessage();

// Hides the board from a removed display and places it on one added again, telling the
// operator in the status line; the note is cleared once the board is shown again.
void watchScreens(TF_Admin *console, TF_Tablo *board);
