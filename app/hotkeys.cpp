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
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// X reports a repeat as a release and a press with the same time stamp; a person
// cannot lift and press a key again within this.
constexpr qint64 kRepeatPairGap = 20;
// Presses of a key that is held down come at least this often (the longest
// auto-repeat delay a desktop offers is one second); a press after a longer
// silence is fresh even if its release was lost, say to another program.
constexpr qint64 kHeldSilence = 1500;
// A key held down this long is held on purpose: a slip of a finger is shorter.
constexpr qint64 kHeldOnPurpose = 800;

// The one list of the operator's keys, in the order of the help's table.
constexpr Hotkeys::Key kKeys[] = {
    {Qt::Key_F1, Qt::NoModifier, Hotkeys::Command::Help,
     QT_TRANSLATE_NOOP("Hotkeys", "opens this help, or brings it to the front")},
    {Qt::Key_F5, Qt::NoModifier, Hotkeys::Command::Start,
     QT_TRANSLATE_NOOP("Hotkeys", "starts the clock")},
    {Qt::Key_F6, Qt::NoModifier, Hotkeys::Command::Pause,
     QT_TRANSLATE_NOOP("Hotkeys", "pauses the clock; the part of a second already run is kept")},
    {Qt::Key_F7, Qt::NoModifier, Hotkeys::Command::Stop,
     QT_TRANSLATE_NOOP("Hotkeys",
                       "stops the clock: the round ends early, the next round is chosen; press "
                       "it twice within 2 s, or hold it down for a second")},
    {Qt::Key_F8, Qt::NoModifier, Hotkeys::Command::Undo,
     QT_TRANSLATE_NOOP("Hotkeys",
                       "undoes the last change to the current bout, one per press; only with "
                       "the clock paused or stopped")},
    {Qt::Key_F8, Qt::ShiftModifier, Hotkeys::Command::Redo,
     QT_TRANSLATE_NOOP("Hotkeys", "redoes what F8 undid")},
    {Qt::Key_F9, Qt::NoModifier, Hotkeys::Command::CheckGong,
     QT_TRANSLATE_NOOP("Hotkeys",
                       "checks the gong: plays it and says in the status line whether it "
                       "started, or why not; whether it is heard, listen; only with the clock "
                       "paused or stopped")},
    {Qt::Key_F11, Qt::NoModifier, Hotkeys::Command::ShowExpanded,
     QT_TRANSLATE_NOOP("Hotkeys",
                       "shows the board if it is hidden and expands it over its display; "
                       "from the first bout start on")},
    {Qt::Key_F12, Qt::NoModifier, Hotkeys::Command::Hide,
     QT_TRANSLATE_NOOP("Hotkeys", "hides the board, from either window")},
    {Qt::Key_Up, Qt::ControlModifier, Hotkeys::Command::Correct,
     QT_TRANSLATE_NOOP("Hotkeys", "one second more on the clock"), 1},
    {Qt::Key_Down, Qt::ControlModifier, Hotkeys::Command::Correct,
     QT_TRANSLATE_NOOP("Hotkeys", "one second less on the clock"), -1},
    {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, Hotkeys::Command::Correct,
     QT_TRANSLATE_NOOP("Hotkeys", "ten seconds more on the clock"), 10},
    {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, Hotkeys::Command::Correct,
     QT_TRANSLATE_NOOP("Hotkeys", "ten seconds less on the clock"), -10},
    {Qt::Key_PageDown, Qt::NoModifier, Hotkeys::Command::StartOrPause,
     QT_TRANSLATE_NOOP("Hotkeys",
                       "a presenter's clicker: starts a stopped clock, pauses a running one")},
    {Qt::Key_PageUp, Qt::NoModifier, Hotkeys::Command::Pause,
     QT_TRANSLATE_NOOP("Hotkeys", "pauses the clock")},
};

class KeyBindings : public QObject
{
public:
    struct Binding
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> act;
        // For a key that also acts, once, when held down on purpose after its press.
        std::function<void()> held = {};
    };

    KeyBindings(TF_Admin *console, std::vector<Binding> bindings)
        : QObject(console), m_console(console), m_bindings(std::move(bindings))
    {
        m_clock.start();
        m_holdCheck.setSingleShot(true);
        m_holdCheck.setInterval(int(kHeldOnPurpose));
        connect(&m_holdCheck, &QTimer::timeout, this, [this] { checkHold(); });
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
        // Of a key that acts when held: its fresh press's time, and whether this hold has
        // acted.
        qint64 freshPress = 0;
        bool heldActed = false;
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
        if (!repeat) {
            binding->act();
            if (binding->held) {
                // Held down on purpose: seen at the first repeat past the time, or by the
                // check then where the window system sends no repeats.
                k.freshPress = now;
                k.heldActed = false;
                m_holding = binding;
                m_holdingKey = e->key();
                m_holdCheck.start();
            }
        } else if (binding->held && !k.heldActed && now - k.freshPress >= kHeldOnPurpose) {
            actHeld(k);
        }
        return true;
    }

    void checkHold()
    {
        if (!m_holding) return;
        KeyState &k = m_keys[m_holdingKey];
        if (k.down && !k.heldActed) actHeld(k);
    }

    void actHeld(KeyState &k)
    {
        k.heldActed = true;
        if (const Binding *b = std::exchange(m_holding, nullptr)) b->held();
    }

    TF_Admin *m_console;
    std::vector<Binding> m_bindings;
    std::map<int, KeyState> m_keys;
    QElapsedTimer m_clock;
    // The key that acts when held, from its fresh press until it has.
    QTimer m_holdCheck;
    const Binding *m_holding = nullptr;
    int m_holdingKey = 0;
};

} // namespace

namespace Hotkeys {

std::span<const Key> keys()
{
    return kKeys;
}

QString name(const Key &key)
{
    QString text;
    if (key.modifiers & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
    if (key.modifiers & Qt::ShiftModifier) text += QStringLiteral("Shift+");
    switch (key.key) {
    case Qt::Key_Up:
        return text + QStringLiteral("↑");
    case Qt::Key_Down:
        return text + QStringLiteral("↓");
    case Qt::Key_PageDown:
        return text + QStringLiteral("PageDown");
    case Qt::Key_PageUp:
        return text + QStringLiteral("PageUp");
    default:
        return text + QKeySequence(key.key).toString(QKeySequence::PortableText);
    }
}

QString does(const Key &key)
{
    return QCoreApplication::translate("Hotkeys", key.does);
}

QString toolTipLine(const Key &key)
{
    return name(key) + QStringLiteral("\u00A0— ") + does(key);
}

QWidgetList toolTipHolders(const Key &key, TF_Admin *console, TF_Tablo *board)
{
    switch (key.command) {
    case Command::Help:
        return {};
    case Command::Start:
        return {console->SB_Begin};
    case Command::Pause:
        return {console->SB_Pause};
    case Command::Stop:
        return {console->SB_Stop};
    case Command::StartOrPause:
        return {console->SB_Begin, console->SB_Pause};
    // No buttons of their own: told beside the clock's.
    case Command::Undo:
    case Command::Redo:
    case Command::CheckGong:
        return {console->SB_Begin, console->SB_Pause, console->SB_Stop};
    case Command::ShowExpanded:
        return {console->SB_Open_Tablo};
    // Where the key acts: it clicks the board's corner button, not "Закрыть табло".
    case Command::Hide:
        return board ? QWidgetList{board->SpeedButton1} : QWidgetList{};
    case Command::Correct:
        return {console->L_Time};
    }
    return {};
}

// The tooltips of the keys' holders in the console and, once built, the board.
void setToolTips(TF_Admin *console, TF_Tablo *board)
{
    std::map<QWidget *, QStringList> tips{
        {console->SB_Begin, {TF_Admin::tr("Start")}},
        {console->SB_Pause, {TF_Admin::tr("Pause")}},
        {console->SB_Stop, {TF_Admin::tr("Stop")}},
        {console->SB_Open_Tablo,
         {TF_Admin::tr("Expand the board over its display; a hidden board stays hidden and "
                       "comes expanded at its next show")}},
        // F12 acts on the board's button; this one has no key of its own.
        {console->SB_Close_Tablo, {TF_Admin::tr("Hide the board")}},
        {console->L_Time, {TF_Admin::tr("Correct the time with the clock paused or stopped:")}},
    };
    if (board) tips[board->SpeedButton1] = {TF_Admin::tr("Hide the board")};
    for (const Key &k : kKeys) {
        for (QWidget *holder : toolTipHolders(k, console, board))
            tips[holder].append(toolTipLine(k));
    }
    tips[console->L_Time].append(TF_Admin::tr("mouse wheel over the clock — one second a notch"));
    for (const auto &[holder, lines] : tips)
        holder->setToolTip(lines.join(u'\n'));
}

void install(TF_Admin *console)
{
    // A key that clicks a button does nothing while the button is disabled.
    const auto click = [](QAbstractButton *button) -> std::function<void()> {
        return [b = QPointer<QAbstractButton>(button)] {
            if (b) b->click();
        };
    };
    // The bindings go with the console, so it is there whenever a key acts.
    const auto guarded = [](std::function<void()> act) -> std::function<void()> {
        return [act = std::move(act)] { Events::guarded(act); };
    };
    // The gong check has no button; the clock buttons' tooltips tell of its key, which
    // triggers the action through the table, as every key acts.
    QAction *gongCheck = console->gongCheckAction;

    const auto act = [&](const Key &k) -> std::function<void()> {
        switch (k.command) {
        case Command::Help:
            return [console] { HelpWindow::open(console); };
        case Command::Start:
            return click(console->SB_Begin);
        case Command::Pause:
            return click(console->SB_Pause);
        case Command::Stop:
            return guarded([console] { console->stopKey(); });
        case Command::Undo:
            return guarded([console] { console->undo(); });
        case Command::Redo:
            return guarded([console] { console->redo(); });
        case Command::CheckGong:
            return [a = QPointer<QAction>(gongCheck)] {
                if (a) a->trigger();
            };
        case Command::ShowExpanded:
            // The button expands a hidden board without showing it; the key, pressed to
            // bring the board back, shows it too.
            return [button = QPointer<QAbstractButton>(console->SB_Open_Tablo),
                    c = QPointer<TF_Admin>(console)] {
                if (!button || !c || !button->isEnabled()) return;
                const QPointer<TF_Tablo> b = c->board();
                if (!b) return;
                const bool hidden = !b->isVisible();
                button->click();
                // The operator's word: shown even where its display is gone.
                b->holdShows(false);
                if (hidden) Events::guarded([b] { b->Show(); });
            };
        // Escape is left alone: a presenter sends it, and no key a presenter sends may
        // hide the board.
        case Command::Hide:
            return [c = QPointer<TF_Admin>(console)] {
                if (c) c->board()->SpeedButton1->click();
            };
        case Command::Correct:
            return guarded([console, s = k.seconds] { console->correctTime(s); });
        case Command::StartOrPause:
            return [console, start = click(console->SB_Begin), pause = click(console->SB_Pause)] {
                (console->Timer_round->enabled() ? pause : start)();
            };
        }
        return {};
    };

    std::vector<KeyBindings::Binding> bindings;
    for (const Key &k : kKeys) {
        bindings.push_back({k.key, k.modifiers, act(k)});
        if (k.command == Command::Stop)
            bindings.back().held = guarded([console] { console->stopKeyHeld(); });
    }
    new KeyBindings(console, std::move(bindings));
    setToolTips(console, nullptr);
    console->whenBoardBuilt([console](TF_Tablo *board) { setToolTips(console, board); });
}

} // namespace Hotkeys
