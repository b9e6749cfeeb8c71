#include "lostscreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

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

} // namespace

bool hideFromRemovedScreen(QWidget *board, QScreen *removed, const QWidget *console)
{
    if (board->screen() != removed) return false;
    const bool wasVisible = board->isVisible();
    board->close();
    QScreen *target = remainingScreen(removed, console);
    if (!target) return wasVisible;
    // Maximised or not, it is laid out on the display its position falls on.
    board->setScreen(target);
    board->move(target->availableGeometry().topLeft());
    return wasVisible;
}

QString boardHiddenMessage()
{
    return QCoreApplication::translate(
        "LostScreen", "The board is hidden: its display was disconnected. Plug the display in "
                      "again; the next bout start or score click shows the board.");
}
