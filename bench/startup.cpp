// Start-up of the program to the end of the console's first frame, and its resident
// memory then, against a Qt Widgets program with one window of the same size holding a
// label and a focused edit, and against the bare window; then what wakes each of them
// up while nothing happens (windows shown, clock stopped, an edit focused, no input for
// the quiet period). Each run is a fresh child process (bench_probe_program,
// bench_probe_edit, bench_probe_bare and for context bench_probe_label, beside this
// program); the time runs from just before the child is spawned, on the monotonic
// clock that the child reads at its first frame.
//
//   bench_startup [--runs N] [--idle SECONDS] [--quiet SECONDS] [--no-startup] [--no-idle]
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
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a probe failed");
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
    const auto painted =
        Clock::time_point(std::chrono::nanoseconds(out.value("paint_ns").value(0).toLongLong()));
    return {msBetween(c.spawned, painted), out.value("rss_kb").value(0).toDouble() / 1024.0};
}

struct Idle
{
    std::vector<double> perSecond;
    double ctxMain = 0, ctxAll = 0;
    bool editFocused = false;
    QMap<QByteArray, int> timers, events;
};

Idle idleResult(const QMap<QByteArray, QList<QByteArray>> &out, int seconds)
{
    Idle r;
    for (const QByteArray &n : out.value("awake_per_s"))
        r.perSecond.push_back(n.toDouble());
    r.ctxMain = out.value("ctx_main").value(0).toDouble() / seconds;
    r.ctxAll = out.value("ctx_all").value(0).toDouble() / seconds;
    r.editFocused = out.value("edit_focused").value(0) == "1";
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
    detail(std::string(who) + (r.editFocused ? " (edit focused)" : " (no edit focused)") +
           ": voluntary context switches/s main thread " + num(r.ctxMain, 1) + ", all threads " +
           num(r.ctxAll, 1) + "; timer events in " + std::to_string(seconds) +
           " s:" + (timers.isEmpty() ? " none" : timers.toStdString()) +
           "; other events:" + (events.isEmpty() ? " none" : events.toStdString()));
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 20, idleSeconds = 10, quietSeconds = 10;
    bool doStartup = true, doIdle = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, QByteArray(argv[++i]).toInt());
        else if (a == "--idle" && i + 1 < argc)
            idleSeconds = std::max(1, QByteArray(argv[++i]).toInt());
        else if (a == "--quiet" && i + 1 < argc)
            quietSeconds = std::max(0, QByteArray(argv[++i]).toInt());
        else if (a == "--no-startup")
            doStartup = false;
        else if (a == "--no-idle")
            doIdle = false;
    }
    const std::string dir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string program = dir + "/bench_probe_program";
    const std::string bare = dir + "/bench_probe_bare";
    const std::string label = dir + "/bench_probe_label";
    const std::string edit = dir + "/bench_probe_edit";
    const std::string where = platformName();

    try {
        if (doStartup) {
            // Two of each first, unmeasured: the libraries come into the page cache.
            const std::string probes[] = {program, edit, bare, label};
            constexpr int n = 4;
            for (int i = 0; i < 2; ++i) {
                for (const std::string &p : probes)
                    startOnce(p);
            }
            std::vector<double> ms[n], mb[n];
            for (int i = 0; i < runs; ++i) {
                // Rotating which goes first, so that none always follows another.
                for (int j = 0; j < n; ++j) {
                    const int k = (i + j) % n;
                    const Start s = startOnce(probes[k]);
                    ms[k].push_back(s.ms);
                    mb[k].push_back(s.rssMb);
                }
            }
            const Stats p = stats(ms[0]), e = stats(ms[1]), b = stats(ms[2]), l = stats(ms[3]);
            const Stats m = stats(mb[0]), em = stats(mb[1]), r = stats(mb[2]), lm = stats(mb[3]);
            std::printf("Start-up, %d runs of each, platform %s\n", runs, where.c_str());
            print({"Start-up to the console's first frame (" + where + ")",
                   num(p.median, 1) + " ms", num(p.p99, 1) + " ms",
                   "Qt + label + focused edit " + num(e.median, 1) + " / " + num(e.p99, 1) + " ms",
                   ratio(p.median, e.median) + " (p99 " + ratio(p.p99, e.p99) + ")",
                   "at most 1.25x", verdict(p.median <= 1.25 * e.median)});
            print(
                {"Resident memory after start-up (" + where + ")", num(m.median, 1) + " MB",
                 num(m.p99, 1) + " MB",
                 "Qt + label + focused edit " + num(em.median, 1) + " / " + num(em.p99, 1) + " MB",
                 ratio(m.median, em.median) + " (p99 " + ratio(m.p99, em.p99) + ")",
                 "at most 1.15x", verdict(m.median <= 1.15 * em.median)});
            print({"Start-up, against the bare Qt window (" + where + ")", num(p.median, 1) + " ms",
                   num(p.p99, 1) + " ms",
                   "bare Qt " + num(b.median, 1) + " / " + num(b.p99, 1) + " ms",
                   ratio(p.median, b.median) + " (p99 " + ratio(p.p99, b.p99) + ")",
                   "(second reference)", "-"});
            print({"Memory, against the bare Qt window (" + where + ")", num(m.median, 1) + " MB",
                   num(m.p99, 1) + " MB",
                   "bare Qt " + num(r.median, 1) + " / " + num(r.p99, 1) + " MB",
                   ratio(m.median, r.median) + " (p99 " + ratio(m.p99, r.p99) + ")",
                   "(second reference)", "-"});
            detail("program: min " + num(p.min, 1) + " ms, max " + num(p.max, 1) +
                   " ms; label + edit: min " + num(e.min, 1) + " ms, max " + num(e.max, 1) +
                   " ms; bare: min " + num(b.min, 1) + " ms, max " + num(b.max, 1) +
                   " ms; label only: median " + num(l.median, 1) + " ms, " + num(lm.median, 1) +
                   " MB");
        }

        if (doIdle) {
            // Each counts only what reaches its own process. The two with an edit take the
            // keyboard, which an X display gives to one window only: one after the other.
            const std::vector<std::string> args{"idle", std::to_string(idleSeconds),
                                                std::to_string(quietSeconds)};
            Child pc = spawn(program, args);
            Child bc = spawn(bare, args);
            const Idle p = idleResult(finish(pc), idleSeconds);
            const Idle b = idleResult(finish(bc), idleSeconds);
            Child ec = spawn(edit, args);
            const Idle e = idleResult(finish(ec), idleSeconds);
            const Stats ps = stats(p.perSecond), es = stats(e.perSecond), bs = stats(b.perSecond);
            // The bench's own timers are left out by the probe, so every timer event
            // counted comes from the program or from Qt working for it.
            int ours = 0;
            for (auto it = p.timers.cbegin(); it != p.timers.cend(); ++it)
                ours += it.value();
            const std::string when = ", " + std::to_string(quietSeconds) +
                                     " s after the last input, edit focused (" + where + ")";
            std::printf("Idle, %d s from %d s after the last key, windows shown, clock stopped, "
                        "platform %s\n",
                        idleSeconds, quietSeconds, where.c_str());
            print({"Idle wake-ups per second, all threads" + when, num(p.ctxAll, 1) + " /s", "-",
                   "bare Qt " + num(b.ctxAll, 1) + " /s; Qt + focused edit " + num(e.ctxAll, 1) +
                       " /s",
                   ratio(p.ctxAll, e.ctxAll), "0 /s", verdict(p.editFocused && p.ctxAll == 0.0)});
            print({"Idle wake-ups per second, main thread" + when, num(ps.median, 1) + " /s",
                   num(ps.p99, 1) + " /s",
                   "bare Qt " + num(bs.median, 1) + " / " + num(bs.p99, 1) +
                       " /s; Qt + focused edit " + num(es.median, 1) + " / " + num(es.p99, 1) +
                       " /s",
                   ratio(ps.median, es.median) + " (p99 " + ratio(ps.p99, es.p99) + ")",
                   "0 /s (timer events: " + std::to_string(ours) + ")",
                   verdict(p.editFocused && ours == 0 && total(p.perSecond) == 0)});
            describeIdle("program", p, idleSeconds);
            describeIdle("Qt + label + focused edit", e, idleSeconds);
            describeIdle("bare Qt", b, idleSeconds);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
