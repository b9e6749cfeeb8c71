#pragma once

#include <QRect>

class QWidget;

// Lays out the aligned children of a container inside its client rectangle:
// top bands first, then bottom, left, right, and the client fill with what remains.
// Unaligned children keep their place and size.
void alignControls(QWidget *container, QRect client);
