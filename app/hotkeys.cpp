#include "hotkeys.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "tspeedbutton.h"

#include <QAbstractButton>
#include <QAction>
#include <QShortcut>

namespace {

void bindKey(QWidget *owner, Qt::Key key, Qt::ShortcutContext context, QAbstractButton *button)
{
    auto *shortcut = new QShortcut(QKeySequence(key), owner);
    shortcut->setContext(context);
    // A key held down must not repeat: a repeated stop would skip rounds.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

} // namespace

namespace Hotkeys {

void install(TF_Admin *console, TF_Tablo *board)
{
    // Owned by the console, which is visible for the whole run, and valid in every
    // window of the program unless a modal box (the error box) is open.
    const struct
    {
        Qt::Key key;
        TSpeedButton *button;
        const char *tip;
    } consoleKeys[] = {
        {Qt::Key_F5, console->SB_Begin, "Пуск — F5"},
        {Qt::Key_F6, console->SB_Pause, "Пауза — F6"},
        {Qt::Key_F7, console->SB_Stop, "Стоп — F7"},
        {Qt::Key_F11, console->SB_Open_Tablo, "Развернуть табло — F11"},
    };
    for (const auto &k : consoleKeys) {
        bindKey(console, k.key, Qt::ApplicationShortcut, k.button);
        k.button->setToolTip(QString::fromUtf8(k.tip));
    }
    console->SB_Close_Tablo->setToolTip(QString::fromUtf8("Закрыть табло — Esc на табло"));
    // The gong check has no button; the clock buttons' tooltips tell of its key.
    QAction *gongCheck = console->gongCheckAction;
    gongCheck->setShortcut(QKeySequence(Qt::Key_F9));
    gongCheck->setShortcutContext(Qt::ApplicationShortcut);
    gongCheck->setAutoRepeat(false);
    console->addAction(gongCheck);
    for (TSpeedButton *b : {console->SB_Begin, console->SB_Pause, console->SB_Stop}) {
        b->setToolTip(b->toolTip() + u'\n'
                      + TF_Admin::tr("%1 — F9, while the clock stands").arg(gongCheck->text()));
    }
    // Only on the board: on the console Escape would hide it behind the operator's back.
    bindKey(board, Qt::Key_Escape, Qt::WindowShortcut, board->SpeedButton1);
}

} // namespace Hotkeys
