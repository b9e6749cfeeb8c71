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

// Set on a board hidden from its removed display, until a display is added for it.
constexpr char kLost[] = "hiddenFromRemovedScreen";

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

// Once the board is shown again, a note that it is hidden is out of date.
class ClearOnShow : public QObject
{
public:
    ClearOnShow(TF_Admin *console, TF_Tablo *board) : QObject(console), m_console(console)
    {
        board->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_console) {
            const QString shown = m_console->L_Status->caption();
            if (shown.endsWith(boardHiddenMessage()) || shown.endsWith(boardDisplayBackMessage()))
                m_console->showStatus(QString());
        }
        return false;
    }

private:
    QPointer<TF_Admin> m_console;
};

} // namespace

bool hideFromRemovedScreen(QWidget *board, QScreen *removed, const QWidget *console)
{
    if (board->screen() != removed) return false;
    const bool wasVisible = board->isVisible();
    board->close();
    if (wasVisible) board->setProperty(kLost, true);
    if (QScreen *target = remainingScreen(removed, console)) place(board, target);
    return wasVisible;
}

bool returnToAddedScreen(QWidget *board, QScreen *added, const QWidget *console)
{
    if (!board->property(kLost).toBool() || board->isVisible() || added == console->screen())
        return false;
    board->setProperty(kLost, false);
    place(board, added);
    return true;
}

QString boardHiddenMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "The board is hidden: its display was disconnected. Plug the display in "
                      "again; once it is back, F11 brings the board onto it.");
}

QString boardDisplayBackMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "A display for the board is connected: F11 brings the board back onto it, "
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
    new ClearOnShow(console, board);
}
