#pragma once

// The rules of the round clock that hold no state: the countdown of a second, what a
// pause keeps of a second, a correction, the round-duration codes and the last ten
// seconds. The clock's state stays in the console's controls; these only compute.

#include <QString>
#include <QStringView>
#include <array>
#include <chrono>
#include <optional>

namespace RoundClock {

// A round's remaining time.
struct Time
{
    int minutes = 0, seconds = 0;
    constexpr int total() const { return minutes * 60 + seconds; }
    friend constexpr bool operator==(Time, Time) = default;
};

// One second less; 1:00 becomes 0:59. The caller never counts down 0:00.
constexpr Time countDown(Time t)
{
    if (t.seconds > 0) return {t.minutes, t.seconds - 1};
    return {t.minutes - 1, 59};
}

// The last ten seconds, 00:10 to 00:01, show in red; 00:00 is no second of them.
constexpr bool inLastTenSeconds(Time t)
{
    return t.minutes == 0 && t.seconds >= 1 && t.seconds <= 10;
}

// A tick that reads this time turns the clock red: it counts down into the last ten
// seconds. A round that starts inside them does not turn red by its ticks.
constexpr bool turnsRed(Time read)
{
    return !inLastTenSeconds(read) && inLastTenSeconds(countDown(read));
}

// A tick that reads this time sounds the gong: it counts down to 00:00.
constexpr bool soundsGong(Time read)
{
    return read == Time{0, 1};
}

// The most a round can hold: two digits of minutes and of seconds.
inline constexpr Time kLatest{59, 59};

// The time a correction by that many seconds (either sign) gives: carried across
// minutes, kept within 00:00 to 59:59.
Time corrected(Time t, int seconds);

// Minutes or seconds as the operator types them for a continued bout: one or two
// decimal digits, 0 to 59 ("05" and "00" too). Anything else gives nothing.
std::optional<int> minutesOrSeconds(QStringView text);

// Every round-duration code with the time it presets in rounds 1 to 4, in the order the
// bout start tests them. "0" is no code of the main time.
struct DurationCode
{
    const char16_t *code;
    std::array<std::optional<Time>, 4> preset;
};
extern const std::array<DurationCode, 5> kDurationCodes;

// The preset of a round-duration code for round 1 to 4, compared with the whole text as
// it stands ("1,5" with a comma; " 2" is no code).
std::optional<Time> presetFor(QStringView code, int round);

// What a pause keeps of the second that was running, so that the time the clock counts
// is the time it ran, however often it is paused. A second here is one interval of the
// clock's timer.
class RunningSecond
{
public:
    using Duration = std::chrono::nanoseconds;

    // The timer was switched off with `left` of its current interval still to run.
    void pause(Duration second, Duration left);
    // Begins a fresh second: a round's end, Stop, a bout start.
    void discard() { m_ran = Duration(0); }
    // The first interval of the next run: what is left of the second begun.
    Duration firstInterval(Duration second) const;
    Duration ran() const { return m_ran; }

private:
    Duration m_ran{0};
};

} // namespace RoundClock
