#pragma once

#include <QImage>
#include <QString>

// Reads a picture. A PNG is read by Qt's own PNG reader directly: left to detect the
// format, Qt first loads every installed image plugin to ask whether it reads PNG,
// which costs start-up time and memory for nothing. Other files are read as QImage does.
QImage readImageFile(const QString &path);

// Whether the picture can be read, told from its header alone: nothing is decoded.
bool canReadImageFile(const QString &path);
