#pragma once

// The C library's character type set to UTF-8 where the environment names another
// (LANG=C) or a locale the system lacks. Qt 6 converts every text to and from the system
// as UTF-8 whatever the locale says; Xlib, which writes a window's WM_NAME for the window
// managers that read no _NET_WM_NAME, converts that UTF-8 by the C library's locale, and
// in "C" took each byte for a Latin-1 character. Only the character type changes: numbers,
// dates and the messages' language stay as they are.
namespace Utf8Locale {

// Called before the first window gets its title; the C library keeps the setting for the
// whole process.
void install();

} // namespace Utf8Locale
