/*
 * Derives the next countdown state as a new value, leaving the old one for the caller to compare,
 * and bounds its time and name.
 */
#include "timekeeper.h"

namespace Timekeeper {

Countdown Countdown::startOrPause(Time set) const
{
    switch (state) {
    case State::Hidden:
        return {State::Running, boundedCountdown(set)};
    case State::Running:
        return {State::Paused, left};
    case State::Paused:
        return {State::Running, left};
    case State::Ended:
        break;
    }
    return *this;
}

Countdown Countdown::tick() const
{
    if (state != State::Running || left.total() == 0) return *this;
    const Time next = RoundClock::countDown(left);
    return {next.total() == 0 ? State::Ended : State::Running, next};
}

Time boundedCountdown(Time t)
{
    const int total = std::clamp(t.total(), kCountdownShortest.total(), kCountdownLongest.total());
    return {total / 60, total % 60};
}

QString countdownName(QStringView typed)
{
    QString name = typed.trimmed().toString().toUpper();
    name.truncate(kCountdownNameLength);
    // Trimmed again because the cut may fall just after a blank inside the name: eleven letters, a
    // blank and more text leave that blank last.
    return name.trimmed();
}

} // namespace Timekeeper
