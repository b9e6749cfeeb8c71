#include "hotkeys.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "tspeedbutton.h"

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
        std::function<void()> act;
        bool boardOnly;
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
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return nullptr;
        auto *widget = qobject_cast<QWidget *>(receiver);
        if (!widget) return nullptr;
        // Keys reach the program's two windows only: not a modal box or a popup.
        QWidget *window = widget->window();
        if (window != m_console && window != m_board) return nullptr;
        for (const Binding &b : m_bindings) {
            if (b.key == e->key() && (!b.boardOnly || window == m_board)) return &b;
        }
        return nullptr;
    }

    bool key(QObject *receiver, QKeyEvent *e)
    {
        const Binding *binding = bindingFor(receiver, e);
        if (!binding) return false;
        // Events sent by the program itself carry no time: our own clock stands in.
        const bool stamped = e->timestamp() != 0;
        const qint64 now = stamped ? qint64(e->timestamp()) : m_clock.elapsed();
        KeyState &k = m_keys[e->key()];
        if (e->type() == QEvent::KeyRelease) {
            if (!e->isAutoRepeat()) {
                k.down = false;
                k.release = stamped ? now : -1;
            }
            return true;
        }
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
    const struct
    {
        Qt::Key key;
        TSpeedButton *button;
        const char *tip;
    } consoleKeys[] = {
        {Qt::Key_F5, console->SB_Begin, QT_TRANSLATE_NOOP("TF_Admin", "Start — F5")},
        {Qt::Key_F6, console->SB_Pause, QT_TRANSLATE_NOOP("TF_Admin", "Pause — F6")},
        {Qt::Key_F7, console->SB_Stop, QT_TRANSLATE_NOOP("TF_Admin", "Stop — F7")},
        {Qt::Key_F11, console->SB_Open_Tablo,
         QT_TRANSLATE_NOOP("TF_Admin", "Expand the board — F11")},
    };
    std::vector<KeyBindings::Binding> bindings;
    // Each key clicks its button, so it does nothing while the button is disabled.
    const auto click = [](QAbstractButton *button) {
        return [b = QPointer<QAbstractButton>(button)] {
            if (b) b->click();
        };
    };
    for (const auto &k : consoleKeys) {
        bindings.push_back({k.key, click(k.button), false});
        k.button->setToolTip(TF_Admin::tr(k.tip));
    }
    console->SB_Close_Tablo->setToolTip(TF_Admin::tr("Close the board — Esc on the board"));
    // The gong check has no button; the clock buttons' tooltips tell of its key.
    QAction *gongCheck = console->gongCheckAction;
    // Shown wherever the action is; the key itself is bound here, with the others.
    gongCheck->setShortcut(QKeySequence(Qt::Key_F9));
    bindings.push_back({Qt::Key_F9,
                        [a = QPointer<QAction>(gongCheck)] {
                            if (a) a->trigger();
                        },
                        false});
    for (TSpeedButton *b : {console->SB_Begin, console->SB_Pause, console->SB_Stop}) {
        b->setToolTip(b->toolTip() + u'\n' +
                      TF_Admin::tr("%1 — F9, while the clock stands").arg(gongCheck->text()));
    }
    // Only on the board: on the console Escape would hide it behind the operator's back.
    bindings.push_back({Qt::Key_Escape, click(board->SpeedButton1), true});
    new KeyBindings(console, board, std::move(bindings));
}

} // namespace Hotkeys
