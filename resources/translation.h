#pragma once

#include <QString>
#include <QStringList>

// The program's messages are written in English in the sources and shown in the
// operator's language, Russian, whatever the system locale says: the console is Russian.
// So are Qt's own texts (the edits' context menus, the standard buttons), from Qt's
// translation of kLanguage.
namespace Translation {

// The language the messages are shown in; a further language is one more .ts file.
inline constexpr const char *kLanguage = "ru";

// Loads the built-in translation of kLanguage into the application, once, and Qt's own
// translation of it where one of qtFolders() holds it.
// Returns false when the built-in one cannot be found (the messages then stay in English).
bool install();

// Where Qt's translation (qtbase_<language>.qm) is looked for, in order.
QStringList qtFolders();
// Whether Qt's translation was found and installed.
bool qtInstalled();

} // namespace Translation
