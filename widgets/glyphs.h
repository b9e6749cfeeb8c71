#pragma once

#include <QIcon>
#include <QString>

// A button picture: a strip of `count` square images (normal, then disabled).
// The colour of each image's bottom-left pixel is drawn transparent. With a
// single image the disabled look is derived from it.
// Throws std::runtime_error when the picture cannot be read.
QIcon loadGlyphs(const QString &path, int count);
// Throws as loadGlyphs() would where the picture's header says it cannot be read.
void checkGlyphs(const QString &path, int count);
