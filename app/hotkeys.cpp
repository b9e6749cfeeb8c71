#include "hotkeys.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "helpwindow.h"
#include "tevents.h"
#include "tlabel.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

namespace {

// X reports a repeat as a release and a press with the same time stamp; a person
// cannot lift and press a key again within this.
constexpr qint64 kRepeatPairGap = 20;
// Presses of a key that is held down come at least this often (the longest
// auto-repeat delay a desktop offers is one second); a press after a longer
// silence is fresh even if its release was lost, say to another program.
constexpr qint64 kHeldSilence = 1500;

class KeyBindings : public QObject
{
public:
    struct Binding
    {
        Qt::Key key;
        // Exactly these: Ctrl+F5 is not F5, and Ctrl+Shift+Up is not Ctrl+Up.
        Qt::KeyboardModifiers modifiers;
        std::function<void()> act;
    };

    KeyBindings(TF_Admin *console, TF_Tablo *board, std::vector<Binding> bindings)
        : QObject(console), m_console(console), m_board(board), m_bindings(std::move(bindings))
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(watched, static_cast<QKeyEvent *>(event));
        case QEvent::ApplicationDeactivate:
            // Releases made while another program is active never reach us.
            m_keys.clear();
            return false;
        default:
            return false;
        }
    }

private:
    struct KeyState
    {
        bool down = false;
        qint64 lastPress = 0;
        qint64 release = -1; // event time of the last release; -1: none with a time
    };

    const Binding *bindingFor(QObject *receiver, const QKeyEvent *e) const
    {
        auto *widget = qobject_cast<QWidget *>(receiver);
        if (!widget) return nullptr;
        // Keys reach the console and the windows it owns (the board, the help), but not a
        // modal box.
        QWidget *window = widget->window();
        if (window != m_console && (window->parentWidget() != m_console || window->isModal()))
            return nullptr;
        const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
        for (const Binding &b : m_bindings) {
            if (b.key == e->key() && b.modifiers == modifiers) return &b;
        }
        return nullptr;
    }

    bool key(QObject *receiver, QKeyEvent *e)
    {
        const Binding *binding = bindingFor(receiver, e);
        // Events sent by the program itself carry no time: our own clock stands in.
        const bool stamped = e->timestamp() != 0;
        const qint64 now = stamped ? qint64(e->timestamp()) : m_clock.elapsed();
        if (e->type() == QEvent::KeyRelease) {
            // A key of a binding is let go whatever is held with it by then: Ctrl may
            // have been let go first.
            const auto it = m_keys.find(e->key());
            if (it != m_keys.end() && !e->isAutoRepeat()) {
                it->second.down = false;
                it->second.release = stamped ? now : -1;
            }
            return binding != nullptr;
        }
        if (!binding) return false;
        KeyState &k = m_keys[e->key()];
        const bool repeat =
            e->isAutoRepeat() || (k.down && now - k.lastPress < kHeldSilence) ||
            (!k.down && k.release >= 0 && stamped && now - k.release <= kRepeatPairGap);
        k.down = true;
        k.lastPress = now;
        if (!repeat) binding->act();
        return true;
    }

    TF_Admin *m_console;
    TF_Tablo *m_board;
    std::vector<Binding> m_bindings;
    std::map<int, KeyState> m_keys;
    QElapsedTimer m_clock;
};

} // namespace

namespace Hotkeys {

void install(TF_Admin *console, TF_Tablo *board)
{
    std::vector<KeyBindings::Binding> bindings;
    const auto bind = [&bindings](Qt::Key key, Qt::KeyboardModifiers modifiers,
                                  std::function<void()> act) {
        bindings.push_back({key, modifiers, std::move(act)});
    };
    // A key that clicks a button does nothing while the button is disabled.
    const auto click = [](QAbstractButton *button) {
        return [b = QPointer<QAbstractButton>(button)] {
            if (b) b->click();
        };
    };
    // The bindings go with the console, so it is there whenever a key acts.
    const auto guarded = [console](void (TF_Admin::*operation)()) {
        return [console, operation] { Events::guarded([=] { (console->*operation)(); }); };
    };
    const auto correct = [console](int seconds) {
        return [console, seconds] { Events::guarded([=] { console->correctTime(seconds); }); };
    };

    bind(Qt::Key_F5, Qt::NoModifier, click(console->SB_Begin));
    bind(Qt::Key_F6, Qt::NoModifier, click(console->SB_Pause));
    bind(Qt::Key_F7, Qt::NoModifier, click(console->SB_Stop));
    bind(Qt::Key_F11, Qt::NoModifier, click(console->SB_Open_Tablo));
    // The board's corner button, from either window. Escape is left alone: a presenter
    // sends it, and no key a presenter sends may hide the board.
    bind(Qt::Key_F12, Qt::NoModifier, click(board->SpeedButton1));
    // A presenter's keys: the one key starts and pauses, the other only pauses.
    bind(Qt::Key_PageDown, Qt::NoModifier,
         [console, start = click(console->SB_Begin), pause = click(console->SB_Pause)] {
             (console->Timer_round->enabled() ? pause : start)();
         });
    bind(Qt::Key_PageUp, Qt::NoModifier, click(console->SB_Pause));
    bind(Qt::Key_F8, Qt::NoModifier, guarded(&TF_Admin::undo));
    bind(Qt::Key_F8, Qt::ShiftModifier, guarded(&TF_Admin::redo));
    bind(Qt::Key_Up, Qt::ControlModifier, correct(1));
    bind(Qt::Key_Down, Qt::ControlModifier, correct(-1));
    bind(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, correct(10));
    bind(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, correct(-10));
    // The gong check has no button; the clock buttons' tooltips tell of its key.
    QAction *gongCheck = console->gongCheckAction;
    // Shown wherever the action is; the key itself is bound here, with the others.
    gongCheck->setShortcut(QKeySequence(Qt::Key_F9));
    bind(Qt::Key_F9, Qt::NoModifier, [a = QPointer<QAction>(gongCheck)] {
        if (a) a->trigger();
    });

    console->SB_Begin->setToolTip(TF_Admin::tr("Start — F5 or PageDown"));
    console->SB_Pause->setToolTip(
        TF_Admin::tr("Pause — F6 or PageUp (PageDown while the clock runs)"));
    console->SB_Stop->setToolTip(TF_Admin::tr("Stop — F7"));
    console->SB_Open_Tablo->setToolTip(TF_Admin::tr("Expand the board — F11"));
    console->SB_Close_Tablo->setToolTip(TF_Admin::tr("Close the board — F12, in either window"));
    for (TSpeedButton *b : {console->SB_Begin, console->SB_Pause, console->SB_Stop}) {
        b->setToolTip(b->toolTip() + u'\n' +
                      TF_Admin::tr("%1 — F9, while the clock stands").arg(gongCheck->text()) +
                      u'\n' + TF_Admin::tr("Undo — F8, redo — Shift+F8, while the clock stands"));
    }
    console->L_Time->setToolTip(
        TF_Admin::tr("Correct the time while the clock stands: Ctrl+Up / Ctrl+Down one second "
                     "more / less, Ctrl+Shift+Up / Ctrl+Shift+Down ten seconds, or the mouse "
                     "wheel over the clock, a second a notch"));
    bind(Qt::Key_F1, Qt::NoModifier, [console] { HelpWindow::open(console); });
    new KeyBindings(console, board, std::move(bindings));
}

} // namespace Hotkeys
