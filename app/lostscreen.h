#pragma once

#include <QString>

class QScreen;
class QWidget;

// When a display is removed, Qt moves the windows on it to the primary display,
// which is normally the operator's: an expanded board there would cover the console
// and, being owned by it, take its input. So a board on the removed display is
// hidden instead and placed on a remaining display, preferably not the console's,
// where its next show brings it back as it was, expanded or not.
// Returns true when the board was visible and is now hidden.
bool hideFromRemovedScreen(QWidget *board, QScreen *removed, const QWidget *console);

// What the operator is told when the board was hidden so.
QString boardHiddenMessage();
