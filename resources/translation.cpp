#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Translation {

bool install()
{
    const QString name = QStringLiteral("programTranslation");
    if (qApp->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly)) return true;
    auto *translator = new QTranslator(qApp);
    translator->setObjectName(name);
    // Embedded by the build; the system locale is not consulted.
    if (!translator->load(
            QStringLiteral(":/i18n/karate-scoreboard_%1.qm").arg(QString::fromLatin1(kLanguage)))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace Translation
