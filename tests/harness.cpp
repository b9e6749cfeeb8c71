// The real program, driven from inside for tests that need a process of its own:
//
//   harness gong-then-quit   runs a round to its gong; 300 ms after the gong's tick it
//                            prints "closing" and closes the console
//   harness round-watch      starts a bout and the clock, prints "ready", then
//                            "round N" at every change of the round number,
//                            "F7 press N" for every press of F7 that reaches the program
//                            and "F7 release, round N" when F7 is let go
//
// Everything else is the program's own start-up and exit.
#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tspeedbutton.h"

#include <QApplication>
#include <QKeyEvent>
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
    console->SB_Begin_Poedinok->click();
    console->activateWindow();
    console->SB_Begin->click();
    auto *watch = new QTimer(console);
    QObject::connect(watch, &QTimer::timeout, console, [console, last = QString()]() mutable {
        const QString round = console->L_Round->caption();
        if (round != last) say(QStringLiteral("round ") + round);
        last = round;
    });
    watch->start(20);
    say(QStringLiteral("ready"));
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "gong-then-quit") return runProgram(argc, argv, gongThenQuit);
    if (mode == "round-watch") return runProgram(argc, argv, roundWatch);
    std::fprintf(stderr, "usage: harness gong-then-quit | round-watch\n");
    return 2;
}
