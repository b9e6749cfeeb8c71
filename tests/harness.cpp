// The real program, driven from inside for tests that need a process of its own:
//
//   harness gong-then-quit   runs a round to its gong; 300 ms after the gong's tick it
//                            prints "closing" and closes the console
//   harness round-watch      starts a kumite bout with extra times and the clock, prints
//                            "ready", then "round N" at every change of the round number
//
// Everything else is the program's own start-up and exit.
#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tspeedbutton.h"

#include <QTimer>
#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void gongThenQuit(TF_Admin *console)
{
    console->L_Round->setCaption(QStringLiteral("1"));
    console->L_Min_1->setCaption(QStringLiteral("0"));
    console->L_Sec_1->setCaption(QStringLiteral("2"));
    QObject::connect(F_Tablo->MediaPlayer1, &TMediaPlayer::opened, console, [console] {
        say(QStringLiteral("gong"));
        QTimer::singleShot(300, console, [console] {
            say(QStringLiteral("closing"));
            console->close();
        });
    });
    console->SB_Begin->click();
}

void roundWatch(TF_Admin *console)
{
    console->SB_Begin_Poedinok->click();
    console->activateWindow();
    console->SB_Begin->click();
    auto *watch = new QTimer(console);
    QObject::connect(watch, &QTimer::timeout, console, [console, last = QString()]() mutable {
        const QString round = console->L_Round->caption();
        if (round != last)
            say(QStringLiteral("round ") + round);
        last = round;
    });
    watch->start(20);
    say(QStringLiteral("ready"));
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "gong-then-quit")
        return runProgram(argc, argv, gongThenQuit);
    if (mode == "round-watch")
        return runProgram(argc, argv, roundWatch);
    std::fprintf(stderr, "usage: harness gong-then-quit | round-watch\n");
    return 2;
}
