#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// A time of day from its parts; throws std::invalid_argument with
// "Invalid argument to time encode" outside 0-23, 0-59, 0-59, 0-999.
QTime encodeTime(int hours, int minutes, int seconds, int msecs);

// The separator between hours and minutes in the locale's short time format.
QString timeSeparator(const QLocale &locale = QLocale());

// "nn:ss": minutes and seconds of the time as two digits each, with the
// locale's time separator in place of the colon.
QString formatMinutesSeconds(const QTime &time, const QLocale &locale = QLocale());

// Shorthand for encodeTime(0, m, s, 0) rendered as above.
QString clockText(int minutes, int seconds, const QLocale &locale = QLocale());
