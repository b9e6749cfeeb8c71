#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translation {

namespace {

QTranslator *installed(const QString &name)
{
    return qApp->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly);
}

bool load(const QString &name, const QString &file, const QStringList &folders)
{
    if (installed(name)) return true;
    auto *translator = new QTranslator(qApp);
    translator->setObjectName(name);
    for (const QString &folder : folders) {
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace

QStringList qtFolders()
{
    // Qt's own place (/usr/share/qt6/translations on Debian); on Windows the file lies in
    // translations\ beside the program, where Qt's place may not point.
    const QString program = QCoreApplication::applicationDirPath();
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            program + QStringLiteral("/translations"), program};
}

bool install()
{
    const QString language = QString::fromLatin1(kLanguage);
    // Qt's own texts: the edits' context menus, the standard buttons. The program's
    // messages do without them.
    load(QStringLiteral("qtTranslation"), QStringLiteral("qtbase_") + language, qtFolders());
    // Embedded by the build; the system locale is not consulted.
    return load(QStringLiteral("programTranslation"),
                QStringLiteral("karate-scoreboard_") + language, {QStringLiteral(":/i18n")});
}

bool qtInstalled()
{
    return installed(QStringLiteral("qtTranslation")) != nullptr;
}

} // namespace Translation
