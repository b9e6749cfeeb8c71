#pragma once

// Shared by the benchmarks: the monotonic clock, sample statistics, the rows of the
// summary table that scripts/bench.sh gathers, and an application object that
// reports every event before and after its delivery. What the tests share with them
// is in testsupport.h.

#include <QCoreApplication>
#include <QEvent>
#include <QString>

#include "testsupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Stats
{
    double median = NAN, p99 = NAN, max = NAN, min = NAN;
    size_t n = 0;
};

// Nearest-rank percentiles: with few samples p99 is the largest one, never an
// interpolation between samples.
inline double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty()) return NAN;
    const auto rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

inline Stats stats(std::vector<double> v)
{
    Stats s;
    s.n = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    s.p99 = percentile(v, 99);
    s.max = v.back();
    s.min = v.front();
    return s;
}

inline std::string num(double v, int decimals)
{
    if (std::isnan(v)) return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

inline std::string ratio(double a, double b, int decimals = 2)
{
    if (std::isnan(a) || std::isnan(b) || b == 0) return "n/a";
    return num(a / b, decimals) + "x";
}

// One row of the summary: scripts/bench.sh keeps every stdout line that starts with "|".
struct Row
{
    std::string figure, median, p99, reference, ratio, goal, met;
};

inline void print(const Row &r)
{
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.median.c_str(),
                r.p99.c_str(), r.reference.c_str(), r.ratio.c_str(), r.goal.c_str(), r.met.c_str());
    std::fflush(stdout);
}

inline void detail(const std::string &text)
{
    std::printf("  %s\n", text.c_str());
    std::fflush(stdout);
}

inline const char *verdict(bool ok)
{
    return ok ? "yes" : "**no**";
}

// The platform the windows run on, for the figure names.
inline std::string platformName()
{
    const QByteArray p = qgetenv("QT_QPA_PLATFORM");
    if (p.isEmpty()) return "default platform";
    if (p.startsWith("xcb")) return "xcb on Xvfb";
    return p.toStdString();
}

// The application class of a program with hooks around every delivery. The hooks
// must not touch the receiver after delivery: it may be gone by then.
template <class Base> class HookedApp : public Base
{
public:
    using Base::Base;

    std::function<void(QObject *, QEvent *)> before;
    std::function<void(QObject *, QEvent::Type)> after;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (before) before(receiver, event);
        const bool result = Base::notify(receiver, event);
        if (after) after(receiver, type);
        return result;
    }
};

} // namespace Bench
