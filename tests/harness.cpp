// The real program, driven from inside for tests that need a process of its own:
//
//   harness gong-then-quit   runs a round to its gong; 300 ms after the gong's tick it
//                            prints "closing" and closes the console
//   harness gongs            checks the gong (F9's check) every 2 s, for ever, and prints
//                            "flowing" each time it sounds
//   harness round-watch      starts a kumite bout and the clock, prints "ready", then
//                            "round N" at every change of the round number,
//                            "status TEXT" at every new note of the status line,
//                            "F7 press N" for every press of F7 that reaches the program
//                            and "F7 release, round N" when F7 is let go
//   harness operator-watch   starts kumite bout Б 012 (the board comes to the front), then
//                            prints what the operator's keys and clicks change: "number",
//                            "time", "running", "board" (shown), "expanded", "scaled",
//                            "active" (board or console) and "status" (the status line's
//                            newest note), each with its value at every change, and
//                            "ready" once the board is the active window; also "round",
//                            the board's clock "boardtime", and "clockat X Y", the
//                            centre of the console's clock on the screen
//   harness continue-watch   as operator-watch, the bout continued in extra time 1 at
//                            01:07; "begin" says whether begin mode is selected
//
// The gong modes print "sound PID" whenever a sound process is started.
// Everything else is the program's own start-up and exit.
#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "tupdown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void tellSoundProcesses(TF_Admin *console)
{
    // Through the console: the program builds the board after the first frame, or at this.
    QObject::connect(console->board()->MediaPlayer1, &TMediaPlayer::soundProcessStarted, console,
                     [](qint64 pid) { say(QStringLiteral("sound %1").arg(pid)); });
}

void gongThenQuit(TF_Admin *console)
{
    tellSoundProcesses(console);
    console->L_Round->setCaption(QStringLiteral("1"));
    console->L_Min_1->setCaption(QStringLiteral("0"));
    console->L_Sec_1->setCaption(QStringLiteral("2"));
    QObject::connect(console->board()->MediaPlayer1, &TMediaPlayer::opened, console, [console] {
        say(QStringLiteral("gong"));
        QTimer::singleShot(300, console, [console] {
            say(QStringLiteral("closing"));
            console->close();
        });
    });
    console->SB_Begin->click();
}

void gongs(TF_Admin *console)
{
    tellSoundProcesses(console);
    QObject::connect(console->board()->MediaPlayer1, &TMediaPlayer::playbackStarted, console,
                     [] { say(QStringLiteral("flowing")); });
    auto *every = new QTimer(console);
    QObject::connect(every, &QTimer::timeout, console, [console] { console->checkGong(); });
    every->start(2000);
    console->checkGong();
}

// Counts the presses the window system delivers, repeats included, and says the round
// number when the key is let go; it sees them before the program's own key handling does.
class PressCounter : public QObject
{
public:
    explicit PressCounter(TF_Admin *console) : QObject(console), m_console(console) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() != Qt::Key_F7) return false;
        if (e->type() == QEvent::KeyPress)
            say(QStringLiteral("F7 press %1").arg(++m_presses));
        else if (!key->isAutoRepeat())
            say(QStringLiteral("F7 release, round ") + m_console->L_Round->caption());
        return false;
    }

private:
    TF_Admin *m_console;
    int m_presses = 0;
};

void roundWatch(TF_Admin *console)
{
    qApp->installEventFilter(new PressCounter(console));
    console->CB_kumite->click();
    console->SB_Begin_Poedinok->click();
    console->activateWindow();
    console->SB_Begin->click();
    auto *watch = new QTimer(console);
    QObject::connect(watch, &QTimer::timeout, console,
                     [console, last = QString(), lastNote = QString()]() mutable {
                         const QString round = console->L_Round->caption();
                         if (round != last) say(QStringLiteral("round ") + round);
                         last = round;
                         // Each note is new by its time stamp.
                         const QString note = console->L_Status->caption();
                         if (note != lastNote && !note.isEmpty())
                             say(QStringLiteral("status ") + note.section(QStringLiteral("  "), 1));
                         lastNote = note;
                     });
    watch->start(20);
    say(QStringLiteral("ready"));
}

void operatorWatch(TF_Admin *console, bool continued)
{
    console->CB_kumite->click();
    console->E_Litera->setText(QStringLiteral("Б"));
    console->UpDown_Number->setPosition(12);
    if (continued) {
        console->RB_Proceed_round->click();
        console->CB_Proceed_round->setCurrentIndex(1);
        console->E_Proceed_min->setText(QStringLiteral("1"));
        console->E_Proceed_sec->setText(QStringLiteral("07"));
    }
    console->SB_Begin_Poedinok->click();
    using Probe = std::function<QString()>;
    const std::vector<std::pair<QString, Probe>> probes = {
        {QStringLiteral("number"), [console] { return console->L_Number->caption(); }},
        {QStringLiteral("time"), [console] { return console->L_Time->caption(); }},
        {QStringLiteral("boardtime"), [] { return F_Tablo->L_Time->caption(); }},
        {QStringLiteral("round"), [console] { return console->L_Round->caption(); }},
        // Begin mode selected for the next bout.
        {QStringLiteral("begin"),
         [console] { return QString::number(console->RB_Begin_round->isChecked()); }},
        {QStringLiteral("clockat"),
         [console] {
             const QPoint at = console->L_Time->mapToGlobal(console->L_Time->rect().center());
             return QStringLiteral("%1 %2").arg(at.x()).arg(at.y());
         }},
        {QStringLiteral("running"),
         [console] { return QString::number(console->Timer_round->enabled()); }},
        {QStringLiteral("board"), [] { return QString::number(F_Tablo->isVisible()); }},
        {QStringLiteral("expanded"), [] { return QString::number(F_Tablo->isExpanded()); }},
        // Drawn scaled over its whole display: where its margins are.
        {QStringLiteral("scaled"),
         [] {
             return QString::number(F_Tablo->layoutScale() != 1 &&
                                    F_Tablo->frameGeometry() == F_Tablo->screen()->geometry());
         }},
        {QStringLiteral("active"),
         [console] {
             QWidget *active = QApplication::activeWindow();
             return active == F_Tablo   ? QStringLiteral("board")
                    : active == console ? QStringLiteral("console")
                                        : QStringLiteral("none");
         }},
        // Past the note's time.
        {QStringLiteral("status"),
         [console] { return console->L_Status->caption().section(QStringLiteral("  "), 1); }},
    };
    auto *watch = new QTimer(console);
    QObject::connect(watch, &QTimer::timeout, console,
                     [probes, last = std::map<QString, QString>(), ready = false]() mutable {
                         for (const auto &[name, probe] : probes) {
                             const QString value = probe();
                             auto it = last.find(name);
                             if (it != last.end() && it->second == value) continue;
                             last[name] = value;
                             say(name + u' ' + value);
                         }
                         if (!ready && last[QStringLiteral("active")] == u"board") {
                             ready = true;
                             say(QStringLiteral("ready"));
                         }
                     });
    watch->start(20);
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "gong-then-quit") return runProgram(argc, argv, gongThenQuit);
    if (mode == "round-watch") return runProgram(argc, argv, roundWatch);
    if (mode == "gongs") return runProgram(argc, argv, gongs);
    if (mode == "operator-watch")
        return runProgram(argc, argv, [](TF_Admin *c) { operatorWatch(c, false); });
    if (mode == "continue-watch")
        return runProgram(argc, argv, [](TF_Admin *c) { operatorWatch(c, true); });
    std::fprintf(stderr, "usage: harness gong-then-quit | gongs | round-watch | operator-watch | "
                         "continue-watch\n");
    return 2;
}
