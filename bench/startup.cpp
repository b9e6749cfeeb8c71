// Start-up of the program to the end of the console's first frame, and its resident
// memory then, against a bare Qt Widgets program with one window of the same size;
// then what wakes each of them up while nothing happens (windows shown, clock
// stopped). Each run is a fresh child process (bench_probe_program, bench_probe_bare,
// and for context bench_probe_label, beside this program); the time runs from just before the child is spawned, on the
// monotonic clock that the child reads at its first frame.
//
//   bench_startup [--runs N] [--idle SECONDS] [--no-startup] [--no-idle]
#include "benchutil.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

extern char **environ;

using namespace Bench;

namespace {

struct Child
{
    pid_t pid = -1;
    int out = -1;
    Clock::time_point spawned;
};

Child spawn(const std::string &path, const std::vector<std::string> &args)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Child c;
    c.spawned = Clock::now();
    const int rc = posix_spawn(&c.pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + path);
    }
    c.out = fds[0];
    return c;
}

// Everything the child printed, one "key values..." line each.
QMap<QByteArray, QList<QByteArray>> finish(Child &c)
{
    QByteArray text;
    char buf[4096];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;)
        text.append(buf, n);
    close(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a probe failed");
    QMap<QByteArray, QList<QByteArray>> lines;
    for (const QByteArray &line : text.split('\n')) {
        QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2) {
            const QByteArray key = words.takeFirst();
            if (key == "timer" || key == "event")
                lines.insert(key + ' ' + words.value(0), words.mid(1));
            else
                lines.insert(key, words);
        }
    }
    return lines;
}

struct Start
{
    double ms, rssMb;
};

Start startOnce(const std::string &path)
{
    Child c = spawn(path, {"startup"});
    const auto out = finish(c);
    const auto painted = Clock::time_point(std::chrono::nanoseconds(out.value("paint_ns").value(0).toLongLong()));
    return {msBetween(c.spawned, painted), out.value("rss_kb").value(0).toDouble() / 1024.0};
}

struct Idle
{
    std::vector<double> perSecond;
    double ctxMain = 0, ctxAll = 0;
    QMap<QByteArray, int> timers, events;
};

Idle idleResult(const QMap<QByteArray, QList<QByteArray>> &out, int seconds)
{
    Idle r;
    for (const QByteArray &n : out.value("awake_per_s"))
        r.perSecond.push_back(n.toDouble());
    r.ctxMain = out.value("ctx_main").value(0).toDouble() / seconds;
    r.ctxAll = out.value("ctx_all").value(0).toDouble() / seconds;
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        if (it.key().startsWith("timer "))
            r.timers[it.key().mid(6)] = it.value().value(0).toInt();
        else if (it.key().startsWith("event "))
            r.events[it.key().mid(6)] = it.value().value(0).toInt();
    }
    return r;
}

double total(const std::vector<double> &v)
{
    double t = 0;
    for (double x : v)
        t += x;
    return t;
}

void describeIdle(const char *who, const Idle &r, int seconds)
{
    // Built with QByteArray: GCC 12 at -O3 warns falsely on "literal" + std::string.
    QByteArray timers, events;
    for (auto it = r.timers.cbegin(); it != r.timers.cend(); ++it)
        timers += ' ' + it.key() + '=' + QByteArray::number(it.value());
    for (auto it = r.events.cbegin(); it != r.events.cend(); ++it)
        events += " type" + it.key() + '=' + QByteArray::number(it.value());
    detail(std::string(who) + ": voluntary context switches/s main thread " + num(r.ctxMain, 1) +
           ", all threads " + num(r.ctxAll, 1) + "; timer events in " + std::to_string(seconds) +
           " s:" + (timers.isEmpty() ? " none" : timers.toStdString()) + "; other events:" +
           (events.isEmpty() ? " none" : events.toStdString()));
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 20, idleSeconds = 10;
    bool doStartup = true, doIdle = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, QByteArray(argv[++i]).toInt());
        else if (a == "--idle" && i + 1 < argc)
            idleSeconds = std::max(1, QByteArray(argv[++i]).toInt());
        else if (a == "--no-startup")
            doStartup = false;
        else if (a == "--no-idle")
            doIdle = false;
    }
    const std::string dir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string program = dir + "/bench_probe_program";
    const std::string bare = dir + "/bench_probe_bare";
    const std::string label = dir + "/bench_probe_label";
    const std::string where = platformName();

    try {
        if (doStartup) {
            // Two of each first, unmeasured: the libraries come into the page cache.
            const std::string probes[] = {program, bare, label};
            for (int i = 0; i < 2; ++i) {
                for (const std::string &p : probes)
                    startOnce(p);
            }
            std::vector<double> ms[3], mb[3];
            for (int i = 0; i < runs; ++i) {
                // Rotating which goes first, so that none always follows another.
                for (int j = 0; j < 3; ++j) {
                    const int k = (i + j) % 3;
                    const Start s = startOnce(probes[k]);
                    ms[k].push_back(s.ms);
                    mb[k].push_back(s.rssMb);
                }
            }
            const Stats p = stats(ms[0]), b = stats(ms[1]), l = stats(ms[2]);
            const Stats m = stats(mb[0]), r = stats(mb[1]), lm = stats(mb[2]);
            std::printf("Start-up, %d runs of each, platform %s\n", runs, where.c_str());
            print({"Start-up to the console's first frame (" + where + ")", num(p.median, 1) + " ms",
                   num(p.p99, 1) + " ms", "bare Qt " + num(b.median, 1) + " / " + num(b.p99, 1) + " ms",
                   ratio(p.median, b.median) + " (p99 " + ratio(p.p99, b.p99) + ")", "at most 1.5x",
                   verdict(p.median <= 1.5 * b.median)});
            print({"Resident memory after start-up (" + where + ")", num(m.median, 1) + " MB",
                   num(m.p99, 1) + " MB", "bare Qt " + num(r.median, 1) + " / " + num(r.p99, 1) + " MB",
                   ratio(m.median, r.median) + " (p99 " + ratio(m.p99, r.p99) + ")", "at most 1.3x",
                   verdict(m.median <= 1.3 * r.median)});
            print({"Start-up, against bare Qt with one label (" + where + ")", num(p.median, 1) + " ms",
                   num(p.p99, 1) + " ms", "Qt + label " + num(l.median, 1) + " / " + num(l.p99, 1) + " ms",
                   ratio(p.median, l.median) + " (p99 " + ratio(p.p99, l.p99) + ")", "(context)", "-"});
            print({"Memory, against bare Qt with one label (" + where + ")", num(m.median, 1) + " MB",
                   num(m.p99, 1) + " MB", "Qt + label " + num(lm.median, 1) + " / " + num(lm.p99, 1) + " MB",
                   ratio(m.median, lm.median) + " (p99 " + ratio(m.p99, lm.p99) + ")", "(context)", "-"});
            detail("program: min " + num(p.min, 1) + " ms, max " + num(p.max, 1) + " ms; bare: min " +
                   num(b.min, 1) + " ms, max " + num(b.max, 1) + " ms; with a label: min " +
                   num(l.min, 1) + " ms, max " + num(l.max, 1) + " ms");
        }

        if (doIdle) {
            // Both at once: each counts only what reaches its own process.
            Child pc = spawn(program, {"idle", std::to_string(idleSeconds)});
            Child bc = spawn(bare, {"idle", std::to_string(idleSeconds)});
            const Idle p = idleResult(finish(pc), idleSeconds);
            const Idle b = idleResult(finish(bc), idleSeconds);
            const Stats ps = stats(p.perSecond), bs = stats(b.perSecond);
            // The bench's own timers are left out by the probe, so every timer event
            // counted comes from the program or from Qt working for it.
            int ours = 0;
            for (auto it = p.timers.cbegin(); it != p.timers.cend(); ++it)
                ours += it.value();
            std::printf("Idle, %d s, windows shown, clock stopped, platform %s\n", idleSeconds, where.c_str());
            print({"Idle wake-ups per second, clock stopped (" + where + ")", num(ps.median, 1) + " /s",
                   num(ps.p99, 1) + " /s", "bare Qt " + num(bs.median, 1) + " / " + num(bs.p99, 1) + " /s",
                   ratio(ps.median, bs.median) + " (p99 " + ratio(ps.p99, bs.p99) + ")",
                   "0 from our code (timer events: " + std::to_string(ours) + ")",
                   verdict(ours == 0 && total(p.perSecond) <= total(b.perSecond))});
            print({"Idle voluntary context switches, all threads (" + where + ")", num(p.ctxAll, 1) + " /s",
                   "-", "bare Qt " + num(b.ctxAll, 1) + " /s", ratio(p.ctxAll, b.ctxAll), "-", "-"});
            describeIdle("program", p, idleSeconds);
            describeIdle("bare Qt", b, idleSeconds);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
