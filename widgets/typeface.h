#pragma once

#include <QFont>
#include <QString>

// Every caption is set in "Impact". Where that face is missing, a bundled
// condensed heavy face stands in for it; without this Qt picks any installed
// face, which on some systems is a symbol font.
namespace Typeface {

inline constexpr const char *kRequested = "Impact";
inline constexpr const char *kBundledResource = ":/fonts/BoardCondensed.ttf";

// Starts reading the system's font configuration (fontconfig's, where Qt uses it) on a
// thread of its own, to be done by the time the first window measures a caption: it
// takes as long as making the application object. Called before that; install() waits
// for it. Elsewhere it does nothing.
void loadSystemConfigurationEarly();

// Registers the bundled face when "Impact" is not installed. Safe to call more than once.
// Throws std::runtime_error when the bundled face cannot be loaded.
void install();

// The family every caption is drawn in: "Impact" or the bundled stand-in.
QString family();
bool usesSubstitute();

// A font whose em height is pixelHeight pixels.
QFont font(int pixelHeight, bool bold = false);

// Line metrics of a caption line. With the stand-in these are Impact's own
// proportions, so that the layouts, measured for Impact, keep their line boxes.
int ascent(const QFont &font);
int lineHeight(const QFont &font);

} // namespace Typeface
