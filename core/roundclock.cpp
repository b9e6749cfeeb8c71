/*
 * Computes clock corrections, parses typed minutes or seconds, looks up duration presets and
 * tracks how much of a second had run at a pause.
 */
#include "roundclock.h"

#include <algorithm>

namespace RoundClock {

Time corrected(Time t, int seconds)
{
    // Works in total seconds, so the carry falls out: 1:05 less 10 is 55, giving 0:55, and 59:55
    // plus 10 is held at 3599, giving 59:59.
    const int total = std::clamp(t.total() + seconds, 0, kLatest.total());
    return {total / 60, total % 60};
}

std::optional<int> minutesOrSeconds(QStringView text)
{
    if (text.isEmpty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 59) return std::nullopt;
    return value;
}

// clang-format off
const std::array<DurationCode, 5> kDurationCodes{{
    {u"3",   {Time{3, 0},  Time{3, 0},  Time{3, 0},  Time{3, 0}}},
    {u"2",   {Time{2, 0},  Time{2, 0},  Time{2, 0},  Time{2, 0}}},
    {u"1,5", {Time{1, 30}, Time{1, 30}, Time{1, 30}, Time{1, 30}}},
    {u"1",   {Time{1, 0},  Time{1, 0},  Time{1, 0},  Time{1, 0}}},
    {u"0",   {std::nullopt, Time{1, 0}, Time{1, 0},  Time{0, 0}}},
}};
// clang-format on

std::optional<Time> presetFor(QStringView code, int round)
{
    if (round < 1 || round > 4) return std::nullopt;
    for (const DurationCode &c : kDurationCodes) {
        if (code == QStringView(c.code)) return c.preset[size_t(round - 1)];
    }
    return std::nullopt;
}

// `left` belongs to an interval that firstInterval() may have shortened, yet second - left still
// counts from the second's start: paused with 300 ms of 1000 left it keeps 700, and paused again
// with 200 left, 800.
void RunningSecond::pause(Duration second, Duration left)
{
    // A stall past the deadline leaves nothing, or less than nothing, to run: the
    // second is complete, and the next run ticks at once.
    m_ran = std::clamp(second - left, Duration(0), std::max(second, Duration(0)));
}

RunningSecond::Duration RunningSecond::firstInterval(Duration second) const
{
    return std::max(Duration(0), second - m_ran);
}

} // namespace RoundClock
