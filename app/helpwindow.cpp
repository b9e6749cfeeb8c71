#include "helpwindow.h"

#include "U_Admin.h"
#include "tmediaplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

QString paragraph(const QString &text)
{
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString heading(const QString &text)
{
    return QStringLiteral("<h3>") + text + QStringLiteral("</h3>");
}

QString list(const char *tag, std::initializer_list<QString> items)
{
    QString html = QStringLiteral("<%1>").arg(QLatin1String(tag));
    for (const QString &item : items)
        html += QStringLiteral("<li>") + item + QStringLiteral("</li>");
    return html + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

QString table(std::initializer_list<std::pair<QString, QString>> rows)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    for (const auto &[key, does] : rows)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(key, does);
    return html + QStringLiteral("</table>");
}

QString folder(const QString &path)
{
    return QStringLiteral("<tt>") + QDir::toNativeSeparators(path).toHtmlEscaped() +
           QStringLiteral("</tt>");
}

} // namespace

HelpWindow::HelpWindow(TF_Admin *console)
    : QWidget(console, Qt::Window), m_console(console), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Help"));
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Made once and kept: closing only hides it, so it opens again where it was read.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

HelpWindow *HelpWindow::of(const TF_Admin *console)
{
    return console->findChild<HelpWindow *>(QStringLiteral("helpWindow"),
                                            Qt::FindDirectChildrenOnly);
}

HelpWindow *HelpWindow::open(TF_Admin *console)
{
    HelpWindow *help = of(console);
    if (!help) {
        help = new HelpWindow(console);
        help->m_browser->setHtml(manual());
        help->placeOnConsoleScreen();
    } else if (help->isHidden()) {
        // The folders of the gong may have changed since it was last read.
        const int scrolled = help->m_browser->verticalScrollBar()->value();
        help->m_browser->setHtml(manual());
        help->m_browser->verticalScrollBar()->setValue(scrolled);
    }
    help->setWindowState(help->windowState() & ~Qt::WindowMinimized);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

void HelpWindow::placeOnConsoleScreen()
{
    // On the operator's display, over the console: never on the audience's.
    QScreen *screen = m_console->screen();
    setScreen(screen);
    const QRect area = screen->availableGeometry();
    const QSize size(std::min(760, area.width() * 9 / 10), std::min(820, area.height() * 9 / 10));
    QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                  m_console->frameGeometry().intersected(area));
    r.moveLeft(
        std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - size.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    setGeometry(r);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString HelpWindow::manual()
{
    const QString gong = TMediaPlayer::resolve(QStringLiteral("gong.mp3"));
    QString html;
    html += paragraph(tr("The keys work in the console, on the board and in this window. Esc "
                         "closes this window; F1 brings it back."));

    html += heading(tr("A kumite bout"));
    html += list(
        "ol",
        {tr("Tick <b>КУМИТЭ</b> in the grey column on the right, «СЛЕДУЮЩИЙ»."),
         tr("Set the bout's letter and number, and the surname and region of the white "
            "competitor (upper panel) and of the red one (lower panel)."),
         tr("In the line «Регламент» type the main time and the extra times in minutes: 3, 2, "
            "1,5 or 1 (0 gives an extra time of one minute). A field with any other text gets a "
            "red frame."),
         tr("Press <b>Начать следующий поединок</b>: scores and penalties are cleared and the "
            "board shows the bout."),
         tr("F5 starts the clock, F6 pauses it, F5 goes on. The last ten seconds are red; at "
            "00:00 the gong sounds and the next round is chosen."),
         tr("Tick a box in a competitor's panel for each score and penalty: its cell lights on "
            "the board. Untick it to take it back."),
         tr("For an extra time tick its round line once the main time is over, then press F5."),
         tr("F7 ends a round early. F8 undoes a mistake while the clock stands."),
         tr("Fill in the next bout while this one runs: it takes effect with the next "
            "<b>Начать следующий поединок</b>.")});

    html += heading(tr("A kata bout"));
    html += list("ol", {tr("Tick <b>КАТА</b>."),
                        tr("Set the letter and number, both competitors and the name of the kata."),
                        tr("Press <b>Начать следующий поединок</b>: the board shows the kata's "
                           "name in place of the clock. Scores and penalties work as in kumite.")});

    html += heading(tr("Keys"));
    html += table({
        {QStringLiteral("F1"), tr("this help")},
        {QStringLiteral("Esc"), tr("closes this help")},
        {QStringLiteral("F5"), tr("starts the clock")},
        {QStringLiteral("F6"), tr("pauses the clock")},
        {QStringLiteral("F7"),
         tr("stops the clock: the round ends early, the next round is chosen")},
        {QStringLiteral("F8"),
         tr("undoes the last change to the current bout: a bout start, a stop, a round's end, a "
            "score or penalty box, an extra-time switch, a clock correction; only while the "
            "clock stands")},
        {QStringLiteral("Shift+F8"), tr("redoes what F8 undid")},
        {QStringLiteral("F9"), tr("checks the gong: plays it and says in the status line whether "
                                  "it sounds; while the clock stands")},
        {QStringLiteral("F11"), tr("expands the board over its display")},
        {QStringLiteral("F12"), tr("hides the board")},
        {QStringLiteral("Ctrl+↑ / Ctrl+↓"),
         tr("one second more / less on the current round's clock")},
        {QStringLiteral("Ctrl+Shift+↑ / Ctrl+Shift+↓"), tr("ten seconds more / less")},
        {tr("Mouse wheel over the console's clock"), tr("one second per notch")},
        {QStringLiteral("PageDown"),
         tr("a presenter's clicker: starts a stopped clock, pauses a running one")},
        {QStringLiteral("PageUp"), tr("pauses the clock")},
    });
    html += paragraph(tr("The clock is corrected only while it stands, never with a gong, and "
                         "each correction is noted in the status line. A key acts once per "
                         "press: holding it down does not repeat it. A click in the board's "
                         "top-left corner hides the board too."));

    html += heading(tr("The status line"));
    html += paragraph(tr("The line at the bottom of the console tells what you should know "
                         "without stopping the bout. Each message starts with the time it came; "
                         "hold the mouse over the line to see the last six. A message too long "
                         "for the line is drawn narrower, or cut with «…»: the tooltip holds it "
                         "whole."));
    html += list(
        "ul",
        {tr("«The gong did not sound: …»: the cause follows, and what to do (see «No sound» "
            "below)."),
         tr("«Gong check: the gong sounds (…)»: F9 found the gong and it started; its file is in "
            "the brackets."),
         tr("«Extra time 1: code «1.5» not recognised, 02:00 kept»: at the bout start a "
            "duration field held no code, and that round kept its previous time."),
         tr("«Time corrected: 01:23 → 01:25»: the clock was corrected with Ctrl and the arrows "
            "or with the mouse wheel."),
         tr("«The display may go dark during a bout: …»: switch the screensaver and display "
            "sleep off in the system settings."),
         tr("«The board is hidden: its display was disconnected. …»: plug the display in again; "
            "the next bout start or score click shows the board.")});

    html += heading(tr("The gong: gong.mp3"));
    html += paragraph(tr("The program looks for gong.mp3 in these folders, in this order:"));
    html += list(
        "ol", {tr("the folder the program was started from: %1").arg(folder(QDir::currentPath())),
               tr("the program's folder: %1").arg(folder(QCoreApplication::applicationDirPath())),
               tr("the installed program's data folder: %1")
                   .arg(folder(TMediaPlayer::installedDataPath()))});
    html += paragraph(tr("Now in use: %1. Where none of them holds a usable gong.mp3, the gong "
                         "check (F9) says so.")
                          .arg(gong.isEmpty() ? QStringLiteral("—") : folder(gong)));
    html += paragraph(tr("To use a gong of your own, put your gong.mp3 in the folder the program "
                         "is started from (started from the menu, that is your home folder; on "
                         "Windows the program's folder). Check it with F9 before the day "
                         "starts."));

    html += heading(tr("No sound"));
    html += paragraph(tr("Press F9 with the clock stopped: the status line says why the gong is "
                         "silent. Check the volume and the speakers. When the sound system hangs "
                         "or restarts, the program restarts its sound by itself: the next gong "
                         "plays once the sound system is back; check it with F9."));
    return html;
}
