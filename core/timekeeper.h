#pragma once

// The rules of the timekeeper's table beside the round clock that hold no state: the
// warning before time-up, the second countdown (a doctor's time, the rest between bouts)
// and the loudness of the sounds. Each is off, or silent, until the operator sets it.

#include "roundclock.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace Timekeeper {

using RoundClock::Time;

// The warning's choices, in the order they are offered: the seconds before time-up at
// which it sounds, 0 for none (the default).
inline constexpr std::array<int, 4> kWarnings{0, 10, 15, 30};

// A tick that reads this time sounds the warning set `before` seconds ahead of time-up:
// it counts the running clock down onto that time. So a correction, a continued bout or
// a bout start that puts the clock at or below it sounds nothing, nor does a round that
// starts there; a pause across it changes nothing, and a clock put back above it by a
// correction warns again when it comes down.
constexpr bool soundsWarning(Time read, int before)
{
    return before > 0 && read.total() == before + 1;
}

// A tick that reads this time readies the sound system for a sound `before` seconds
// ahead of time-up, ten seconds before it, as 0:11 does for the gong.
constexpr bool readiesWarning(Time read, int before)
{
    return before > 0 && read.total() == before + 11;
}

// A clock started at this time comes down to the warning within ten seconds, before any
// tick that readies it: the sound system is readied at the start.
constexpr bool readiesWarningAtStart(Time t, int before)
{
    return before > 0 && t.total() > before && t.total() <= before + 10;
}

// The second countdown: shown or hidden, running, paused or run out, and what it has
// left. It runs apart from the round clock, on a timer of its own.
struct Countdown
{
    enum class State
    {
        Hidden,
        Running,
        Paused,
        Ended, // at 00:00, shown in red until it is hidden
    };
    State state = State::Hidden;
    Time left;

    bool shown() const { return state != State::Hidden; }
    bool running() const { return state == State::Running; }
    friend constexpr bool operator==(const Countdown &, const Countdown &) = default;

    // Its key (F3): a hidden one is shown and runs from the time set; a running one
    // pauses, a paused one runs on; one that has run out stays as it is.
    Countdown startOrPause(Time set) const;
    // Its other key (Shift+F3): hidden, whatever it was doing.
    Countdown ended() const { return {}; }
    // One second of its timer while it runs; at 00:00 it has run out.
    Countdown tick() const;
    // It has just run out: the tick that brought it to 00:00.
    bool ranOut(const Countdown &before) const
    {
        return before.state == State::Running && state == State::Ended;
    }
    // A tick that brings it to this time readies the sound system for its signal.
    bool readiesSignal() const { return running() && left.total() == 10; }
};

// The countdown's time as the operator may set it.
inline constexpr Time kCountdownShortest{0, 5};
inline constexpr Time kCountdownLongest{59, 59};
inline constexpr Time kCountdownDefault{3, 0};
Time boundedCountdown(Time t);

// Its name: the names offered, the first the default, and the longest a name may be.
inline constexpr std::array<const char16_t *, 2> kCountdownNames{u"ВРАЧ", u"ОТДЫХ"};
inline constexpr int kCountdownNameLength = 12;
// A name as typed, in upper case and cut to its length; blanks around it dropped.
QString countdownName(QStringView typed);

// The sounds' level, in per cent: 10 to 100 in steps of 10.
inline constexpr int kLevelLeast = 10;
inline constexpr int kLevelMost = 100;
inline constexpr int kLevelStep = 10;
inline constexpr int kLevelDefault = 100;
// A level as it may be set: to the nearest step within the bounds.
constexpr int boundedLevel(int percent)
{
    const int stepped =
        (std::clamp(percent, kLevelLeast, kLevelMost) + kLevelStep / 2) / kLevelStep * kLevelStep;
    return std::min(stepped, kLevelMost);
}
// The loudness every sound is played at, in per cent of its own: the level, none while
// muted. A factor of the samples, so 50 % is 6 dB below 100 %.
constexpr int loudness(int level, bool muted)
{
    return muted ? 0 : boundedLevel(level);
}

} // namespace Timekeeper
