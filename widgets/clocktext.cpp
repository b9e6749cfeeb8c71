/*
 * Turns minutes and seconds into clock text: the parts are range-checked and packed into a QTime,
 * then printed with the separator found in the locale's short time format. Parts out of range
 * throw before any text is made.
 */
#include "clocktext.h"

#include <QCoreApplication>
#include <stdexcept>

QTime encodeTime(int hours, int minutes, int seconds, int msecs)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        msecs < 0 || msecs > 999)
        throw std::invalid_argument(
            QCoreApplication::translate("ClockText", "Invalid argument to time encode")
                .toStdString());
    return QTime(hours, minutes, seconds, msecs);
}

QString timeSeparator(const QLocale &locale)
{
    // Takes what stands between the hour letters and the next m, without quotes and outer spaces:
    // "HH:mm" gives ":", "H 'h' mm" gives "h". A format with no hour letter leaves nothing and
    // falls back to the colon.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    int i = 0;
    while (i < format.size() && format[i] != u'h' && format[i] != u'H')
        ++i;
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    QString sep;
    for (; i < format.size() && format[i] != u'm'; ++i) {
        if (format[i] != u'\'') sep += format[i];
    }
    sep = sep.trimmed();
    return sep.isEmpty() ? QStringLiteral(":") : sep;
}

QString formatMinutesSeconds(const QTime &time, const QLocale &locale)
{
    return QStringLiteral("%1%2%3")
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(timeSeparator(locale))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString clockText(int minutes, int seconds, const QLocale &locale)
{
    return formatMinutesSeconds(encodeTime(0, minutes, seconds, 0), locale);
}
