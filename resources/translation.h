#pragma once

#include <QString>

// The program's messages are written in English in the sources and shown in the
// operator's language, Russian, whatever the system locale says: the console is Russian.
namespace Translation {

// The language the messages are shown in; a further language is one more .ts file.
inline constexpr const char *kLanguage = "ru";

// Loads the built-in translation of kLanguage into the application, once.
// Returns false when it cannot be found (the messages then stay in English).
bool install();

} // namespace Translation
