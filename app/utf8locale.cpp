#include "utf8locale.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>

#if defined(Q_OS_UNIX)
#include <langinfo.h>
#endif

namespace Utf8Locale {

void install()
{
#if defined(Q_OS_UNIX)
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
        codeset.compare("utf8", Qt::CaseInsensitive) == 0)
        return;
    // The same language in UTF-8 where the system has it (ru_RU.KOI8-R gives ru_RU.UTF-8),
    // else the plain UTF-8 locale that every glibc since 2.35 carries.
    QByteArray name = std::setlocale(LC_CTYPE, nullptr);
    if (const qsizetype cut = name.indexOf('.'); cut >= 0) name.truncate(cut);
    if (const qsizetype cut = name.indexOf('@'); cut >= 0) name.truncate(cut);
    for (const QByteArray &candidate : {name + ".UTF-8", QByteArray("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, candidate.constData())) return;
    }
#endif
}

} // namespace Utf8Locale
