#include "lostscreen.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "tlabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// Set on a board hidden from its removed display, until a display is added for it or the
// board is shown again; and whether it was shown when its display went.
constexpr char kLost[] = "hiddenFromRemovedScreen";
constexpr char kWasShown[] = "shownWhenItsScreenWent";

QScreen *remainingScreen(QScreen *removed, const QWidget *console)
{
    QScreen *fallback = nullptr;
    for (QScreen *s : QGuiApplication::screens()) {
        if (s == removed) continue;
        if (s != console->screen()) return s;
        fallback = s;
    }
    return fallback;
}

void place(QWidget *board, QScreen *target)
{
    // Maximised or not, it is laid out on the display its position falls on. A maximised
    // one gets that display's whole area: moved, it would keep the offset of a frame it
    // no longer has.
    board->setScreen(target);
    if (board->windowState() & Qt::WindowMaximized)
        board->setGeometry(target->availableGeometry());
    else
        board->move(target->availableGeometry().topLeft());
}

// Once the board is shown again, wherever, it is no longer lost, and a note that it is
// hidden is out of date.
class ClearOnShow : public QObject
{
public:
    ClearOnShow(TF_Admin *console, TF_Tablo *board) : QObject(console), m_console(console)
    {
        board->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_console) {
            watched->setProperty(kLost, false);
            const QString shown = m_console->L_Status->caption();
            if (shown.endsWith(boardHiddenMessage()) || shown.endsWith(boardHeldMessage()))
                m_console->showStatus(QString());
        }
        return false;
    }

private:
    QPointer<TF_Admin> m_console;
};

} // namespace

bool hideFromRemovedScreen(TF_Tablo *board, QScreen *removed, const QWidget *console)
{
    if (board->screen() != removed) return false;
    // The audience's display, not the operator's own (which the console leaves too).
    const bool audiences = console->screen() != removed;
    const bool wasVisible = board->isVisible();
    board->close();
    board->setProperty(kLost, true);
    board->setProperty(kWasShown, wasVisible);
    QScreen *target = remainingScreen(removed, console);
    if (target) place(board, target);
    board->holdShows(audiences && (!target || target == console->screen()));
    return wasVisible;
}

bool returnToAddedScreen(TF_Tablo *board, QScreen *added, const QWidget *console)
{
    if (!board->property(kLost).toBool() || board->isVisible() || added == console->screen())
        return false;
    board->setProperty(kLost, false);
    const bool comesBack = board->property(kWasShown).toBool() || board->showWaited();
    board->holdShows(false);
    place(board, added);
    if (!comesBack) return false;
    // Expanded once shown there, as the operator's button expands a shown board.
    board->showWithoutActivating();
    board->expand();
    return true;
}

QString boardHiddenMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "The board is hidden: its display was disconnected. Plug the display in "
                      "again, and the board comes back onto it by itself, expanded.");
}

QString boardHeldMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "The board is not shown: its display is disconnected, and here it would "
                      "cover the console. Plug the display in, and the board comes back by "
                      "itself; F11 shows it here.");
}

QString boardDisplayBackMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "A display for the board is connected again: the board is back on it, "
                      "expanded.");
}

void watchScreens(TF_Admin *console, TF_Tablo *board)
{
    QObject::connect(qApp, &QGuiApplication::screenRemoved, console, [console, board](QScreen *s) {
        if (hideFromRemovedScreen(board, s, console)) console->showStatus(boardHiddenMessage());
    });
    QObject::connect(qApp, &QGuiApplication::screenAdded, console, [console, board](QScreen *s) {
        if (returnToAddedScreen(board, s, console)) console->showStatus(boardDisplayBackMessage());
    });
    QObject::connect(board, &TF_Tablo::showHeld, console,
                     [console] { console->showStatus(boardHeldMessage()); });
    new ClearOnShow(console, board);
}
