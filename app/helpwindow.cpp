/*
 * Builds the operator's manual as HTML and shows it in a text browser, in a window owned by the
 * console and placed on the console's display. open() makes the window at the first call, fills it
 * from manual() and places it; a hidden window gets a fresh text at its old scroll position, and
 * one still open is just brought forward. manual() joins sections made by the small HTML helpers
 * and fills in key names, status messages and gong folders from the classes that own them. Most
 * helpers take finished HTML; only quoted() and folder() escape plain text.
 */
#include "helpwindow.h"

#include "U_Admin.h"
#include "hotkeys.h"
#include "keepawake.h"
#include "lostscreen.h"
#include "tmediaplayer.h"
#include "tpanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMargins>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The text goes in unescaped, which lets the manual use tags such as <b>. Plain text with < or &
// in it must be escaped by the caller.
QString paragraph(const QString &text)
{
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

// Unescaped like paragraph(), so a title must be valid HTML too.
QString heading(const QString &text)
{
    return QStringLiteral("<h3>") + text + QStringLiteral("</h3>");
}

// The tag is the bare name, "ol" for numbered steps or "ul" for points, and serves both the
// opening and the closing tag. The items are appended, not put in with arg(), so a per cent sign
// in one of them stays as it is.
QString list(const char *tag, std::initializer_list<QString> items)
{
    QString html = QStringLiteral("<%1>").arg(QLatin1String(tag));
    for (const QString &item : items)
        html += QStringLiteral("<li>") + item + QStringLiteral("</li>");
    return html + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

// A section of the help: its heading, then its paragraphs, lists and tables.
QString section(const QString &title, std::initializer_list<QString> blocks)
{
    // The blocks are joined as they come, so each must be a complete piece of HTML with its own
    // closing tag.
    QString html = heading(title);
    for (const QString &block : blocks)
        html += block;
    return html;
}

// Makes one row a pair, in the order given. Both cells go in through a single arg() call: a "%2"
// inside a key's name would not be taken for the place of the second text.
QString table(const std::vector<std::pair<QString, QString>> &rows)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    for (const auto &[key, does] : rows)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(key, does);
    return html + QStringLiteral("</table>");
}

// A message of the status line as the help quotes it: quotes inside it become „…“.
QString quoted(QString message)
{
    // The inner quotes are changed before the outer ones are added, or the outer pair would be
    // changed as well. So code «1.5» comes out as «code „1.5“».
    message.replace(u'«', u'„').replace(u'»', u'“');
    return QStringLiteral("«") + message.toHtmlEscaped() + QStringLiteral("»");
}

// A message's head, up to and with the first cut, and "…" for the rest.
QString lead(const QString &message, const QString &cut)
{
    // With the cut ": ", "Bout not started: the field…" is found at 16 and cut after 18
    // characters, giving "Bout not started: …". A message without the cut, as a translation may
    // be, is kept whole and gets no dots.
    const qsizetype at = message.indexOf(cut);
    return at < 0 ? message : message.left(at + cut.size()) + QStringLiteral("…");
}

// Takes a file's path as well as a folder's; manual() uses it for both. The path is escaped
// because a folder name may hold characters such as &.
QString folder(const QString &path)
{
    return QStringLiteral("<tt>") + QDir::toNativeSeparators(path).toHtmlEscaped() +
           QStringLiteral("</tt>");
}

} // namespace

// Leaves the browser empty: open() fills it, since the text has to be made anew at later openings
// as well.
HelpWindow::HelpWindow(TF_Admin *console)
    : QWidget(console, Qt::Window), m_console(console), m_browser(new QTextBrowser(this))
{
    // The name of() searches for; the two must stay the same.
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Help"));
    m_browser->setObjectName(QStringLiteral("helpText"));
    // A click on a link must not load another document in place of the manual.
    m_browser->setOpenLinks(false);
    m_browser->document()->setDocumentMargin(12);
    auto *layout = new QVBoxLayout(this);
    // The browser reaches the window's edges; the space around the text comes from the document's
    // own margin.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Made once and kept: closing only hides it, so it opens again where it was read.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// Gives null until open() has made the window. Only direct children of the console are searched.
HelpWindow *HelpWindow::of(const TF_Admin *console)
{
    return console->findChild<HelpWindow *>(QStringLiteral("helpWindow"),
                                            Qt::FindDirectChildrenOnly);
}

HelpWindow *HelpWindow::open(TF_Admin *console)
{
    // Three cases follow: no window yet, a hidden one, and one still open. A minimised window does
    // not count as hidden, so it keeps its text and is only restored.
    HelpWindow *help = of(console);
    if (!help) {
        help = new HelpWindow(console);
        help->m_browser->setHtml(manual());
        // Placed once, when it is made; after that it opens where the operator left it.
        help->placeOnConsoleScreen();
    } else if (help->isHidden()) {
        // The folders of the gong may have changed since it was last read.
        const int scrolled = help->m_browser->verticalScrollBar()->value();
        // Setting the text puts the view back to the top, which is why the scroll position is read
        // before and set again after.
        help->m_browser->setHtml(manual());
        help->m_browser->verticalScrollBar()->setValue(scrolled);
    }
    // Takes away the minimised state alone, so a maximised help comes back maximised.
    help->setWindowState(help->windowState() & ~Qt::WindowMinimized);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

void HelpWindow::placeOnConsoleScreen()
{
    // On the operator's display, never on the audience's; beside the console where there
    // is room, else over its next-bout column at most: the clock and the competitors stay
    // in sight.
    QScreen *screen = m_console->screen();
    setScreen(screen);
    const QRect area = screen->availableGeometry();
    // The window manager frames the help as it framed the console.
    const QRect consoleFrame = m_console->frameGeometry();
    // The frame's thickness on each side, from the difference between the console's inner and
    // outer rectangles: an inner left edge at 108 and an outer one at 100 give 8. The help has no
    // frame to measure before it is shown.
    const QMargins frame(m_console->geometry().left() - consoleFrame.left(),
                         m_console->geometry().top() - consoleFrame.top(),
                         consoleFrame.right() - m_console->geometry().right(),
                         consoleFrame.bottom() - m_console->geometry().bottom());
    // Only the part of the console inside the usable area counts, so a console hanging over an
    // edge does not distort the room reckoned on either side.
    const QRect console = consoleFrame.intersected(area);
    constexpr int kNarrowest = 480;
    // At most 760 px, and never more than nine tenths of the area: 1920 px gives 760, while 800 px
    // gives 720. The frame is included in this width.
    const int widest = std::min(760, area.width() * 9 / 10);
    const int rightRoom = area.right() - console.right();
    const int leftRoom = console.left() - area.left();
    // The outer rectangle, frame included, is worked out first. 820 px is meant for the inside: a
    // frame of 31 px above and 8 px below makes it 859, cut to the area's height on a lower
    // display.
    QRect outer(0, 0, widest, std::min(820 + frame.top() + frame.bottom(), area.height()));
    // The right side is preferred. With the area ending at 1919 and the console at 1299 there are
    // 620 px: the help becomes 620 wide and runs from 1300 to 1919.
    if (rightRoom >= kNarrowest) {
        outer.setWidth(std::min(widest, rightRoom));
        outer.moveLeft(console.right() + 1);
    } else if (leftRoom >= kNarrowest) {
        // The width is set before the move, because moveRight() works out the left edge from it.
        outer.setWidth(std::min(widest, leftRoom));
        outer.moveRight(console.left() - 1);
    } else {
        // No side has room, so the help lies over the console at the area's right edge. The frame
        // is taken off so that the help's inside, not its border, starts at the column.
        const int column = m_console->Panel_Next->mapToGlobal(QPoint(0, 0)).x() - frame.left();
        // Keeps the width between 480 px, or the widest if that is less, and the widest. On an
        // area from 0 to 1919, a column at 1000 gives a left edge of 1160 and a width of 760; a
        // column at 1500 gives 1440 and 480, so the help then starts 60 px left of the column.
        outer.setLeft(std::min(std::max(column, area.right() + 1 - widest),
                               area.right() + 1 - std::min(widest, kNarrowest)));
        // setLeft() and setRight() each move one edge and leave the other, so the two together fix
        // the width chosen above.
        outer.setRight(area.right());
    }
    // Level with the console's top, but moved up where the help would run below the area: with an
    // area from 0 to 1079 and a height of 859, a console top of 300 becomes 221.
    outer.moveTop(std::clamp(console.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height())));
    // setGeometry() takes the inside without the frame, so the margins added in the reckoning come
    // off again.
    setGeometry(outer.marginsRemoved(frame));
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc with a modifier held is not taken and goes on to the base class like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Put together anew at each call and never stored, because the gong file in use and the search
// folders can differ from one opening to the next. The translated texts contain tags, which a
// translation has to keep.
QString HelpWindow::manual()
{
    // Looked up once here and shown in the gong section far below; when it is empty, a dash stands
    // there instead of a path.
    const QString gong = TMediaPlayer::resolve(QStringLiteral("gong.mp3"));
    QString html;
    html += paragraph(tr("The keys work in the console, on the board and in this window. Esc "
                         "closes this window; F1 brings it back."));

    // The button captions in bold are part of the text, not fetched from the console: a renamed
    // button has to be changed here and in the sections below too.
    html += section(
        tr("The board on the TV"),
        {list("ol",
              {tr("Connect the TV or projector as a second display (extended desktop, not "
                  "mirrored)."),
               tr("Start the first bout: the board appears at the top-left of the main display."),
               tr("Drag the board by its title bar onto the TV."),
               tr("Press F11 or <b>Развернуть табло</b>: the board fills that display without a "
                  "frame and stays so until the program ends.")}),
         paragraph(tr("Drag first, then expand: an expanded board cannot be dragged. F12 hides the "
                      "board; F11 brings it back, expanded. The button <b>Развернуть табло</b> "
                      "expands a hidden board without showing it: it comes back expanded at the "
                      "next bout start or score click.")),
         paragraph(tr("The board expanded on the wrong display: click it to make it the active "
                      "window (not in its top-left corner, which hides it) and move it with "
                      "Win+Shift+← or Win+Shift+→ (Windows, GNOME).")),
         paragraph(tr("A display unplugged under the board: the board is hidden and is not shown "
                      "over the console. Plug the display in again, and the board comes back onto "
                      "it by itself, expanded; F11 shows it on the display that is left."))});

    // The keys, times and limits in these steps are plain text. A change to how the clock, the
    // gong or F7 behaves does not reach them by itself.
    html += section(
        tr("A kumite bout"),
        {list(
            "ol",
            {tr("Tick <b>КУМИТЭ</b> in the grey column on the right, «СЛЕДУЮЩИЙ»."),
             tr("Set the bout's letter and number, and the surname and region of the white "
                "competitor (upper panel) and of the red one (lower panel)."),
             tr("In the line «Регламент» type the main time and the extra times in minutes: 3, 2, "
                "1,5 or 1; an extra time also takes 0, which gives «1 доп. время» and «2 доп. "
                "время» one minute and «3 доп. время» none (00:00). A field with any other text "
                "gets a red frame."),
             tr("Press <b>Начать следующий поединок</b>: scores and penalties are cleared, the "
                "clock stops at the main time and the board shows the bout."),
             tr("F5 starts the clock, F6 pauses it, F5 goes on. The last ten seconds are red; at "
                "00:00 the gong sounds, and a second later the clock stops: the round is over."),
             tr("Tick a box in a competitor's panel for each score and penalty: its cell lights on "
                "the board. Untick it to take it back."),
             tr("For an extra time press F5 once the round before it is over: its box is ticked, "
                "its cells light and its time runs. Its box may be ticked before F5, too."),
             tr("F7 ends a round early: press it twice within 2 s, or hold it down for a second; "
                "a single press only asks. F8 undoes a mistake while the clock is paused or "
                "stopped."),
             tr("Fill in the next bout while this one runs: it takes effect with the next "
                "<b>Начать следующий поединок</b>.")})});

    // The range 0 to 59 stands here and again in the message quoted in the status line section;
    // both have to agree with what the console accepts.
    html += section(
        tr("A continued bout"),
        {paragraph(tr("To go on with a bout that was interrupted, or cut short by a restart of the "
                      "program: fill it in as above, choose «продолжение поединка», choose the "
                      "round and type the minutes and seconds left in it (0 to 59), then press "
                      "<b>Начать следующий поединок</b>.")),
         list("ul",
              {tr("The bout starts as usual; then the chosen round becomes the current one, "
                  "with the typed time on both clocks (red from 00:10 to 00:01)."),
               tr("The rounds before it are set to 00:00 and the rounds up to it are switched "
                  "on; the rounds after it get their times from the line «Регламент»."),
               tr("A field out of bounds is named in the status line with what it takes, the "
                  "cursor goes to it, and the bout does not start: both windows stay as "
                  "they were. «3 доп. время» needs its box, before the last «+» of "
                  "«Регламент», ticked first."),
               tr("A continue is used once: after it, «начало поединка» is selected again "
                  "for the next bout."),
               tr("F8 takes back the bout start and the continue step together, and "
                  "selects «продолжение поединка» again.")})});

    html += section(
        tr("A kata bout"),
        {list("ol", {tr("Tick <b>КАТА</b>."),
                     tr("Set the letter and number, both competitors and the name of the kata."),
                     tr("Press <b>Начать следующий поединок</b>: the board shows the kata's name "
                        "in place of the clock. Scores and penalties work as in kumite; the "
                        "clock's keys and buttons do nothing.")})});

    // The rows come from the Hotkeys list in its own order, so a key added there appears in the
    // help without a change here.
    std::vector<std::pair<QString, QString>> rows;
    for (const Hotkeys::Key &key : Hotkeys::keys())
        rows.emplace_back(Hotkeys::name(key), Hotkeys::does(key));
    // Esc and the mouse wheel are added by hand because they do not come from that list.
    rows.emplace_back(QStringLiteral("Esc"), tr("closes this help"));
    rows.emplace_back(tr("Mouse wheel over the console's clock"),
                      tr("one second more / less a notch, as Ctrl+↑ / Ctrl+↓"));
    html += section(
        tr("Keys"),
        {table(rows),
         paragraph(tr("A key acts once per press: holding it down does not repeat it. F7 alone "
                      "asks first, so that a slip from F6 ends no round. A key does nothing while "
                      "its button is disabled: F11 works from the first bout start on. A click in "
                      "the board's top-left corner hides the board too."))});

    // Nothing in this section is filled in by the program, so it must be kept in step with the
    // console's rules for corrections and undo by hand.
    html += section(
        tr("The clock and its corrections"),
        {paragraph(tr("The clock counts exactly the time that ran: a pause keeps the part of a "
                      "second already run.")),
         list(
             "ul",
             {tr("The time is corrected only with the clock paused or stopped, never with a gong, "
                 "and each correction is noted in the status line."),
              tr("A correction acts on the round the clocks show. After the gong or F7, while the "
                 "clocks still show the round that ended, it takes that round back: Ctrl+↑ after "
                 "the gong shows 00:01 of that round, and F5 runs that second out, with its gong."),
              tr("F8 undoes a bout start (with its continue step), an early end of a round, a "
                 "round's end, a score or penalty box, the switching on of an extra time and a "
                 "time correction, the last one first."),
              tr("F8 never puts back time that ran. A score or penalty box is taken back whatever "
                 "ran since. A time correction is taken back by its difference from what the "
                 "clock shows now, and gives no seconds back to a round that has run out. Any "
                 "other change after which the clock has run is refused, and the status line "
                 "says to correct the time with Ctrl+↑ / Ctrl+↓ instead.")})});

    // Stands in for the cause or the file name when a message is quoted without a real event
    // behind it.
    const QString dots = QStringLiteral("…");
    // Messages are quoted through the functions or the TF_Admin::tr() texts of their owners, so
    // the help shows them in the same language as the status line. A text repeated here must match
    // its source letter for letter, or its translation is not found. The sample code message
    // becomes «Extra time 1: code „1.5“ not recognised, 02:00 kept» before it takes the place of
    // %1. lead() is applied before quoted(), so that the closing quote is not cut off. %n is
    // replaced by the history's length, which also picks the plural form.
    html += section(
        tr("The status line"),
        {paragraph(tr("The line at the bottom of the console tells what you should know without "
                      "stopping the bout. Each message starts with the time it came; hold the "
                      "mouse over the line to see the last %n. A message too long for the line is "
                      "drawn narrower, or cut with «…»: the tooltip holds it whole.",
                      nullptr, TF_Admin::kStatusHistory)),
         list("ul",
              {tr("%1: the cause follows, and what to do (see «No sound» below).")
                   .arg(quoted(TF_Admin::gongSilentMessage(dots))),
               tr("%1: F9 found the gong and started it; its file is in the brackets. Whether "
                  "it is heard, listen.")
                   .arg(quoted(TF_Admin::gongStartedMessage(dots))),
               tr("%1: at the bout start a duration field held no code, and that round kept its "
                  "previous time.")
                   .arg(quoted(TF_Admin::tr("%1: code «%2» not recognised, %3 kept")
                                   .arg(TF_Admin::tr("Extra time 1"), QStringLiteral("1.5"),
                                        QStringLiteral("02:00")))),
               tr("%1: the clock was corrected with Ctrl and the arrows or with the mouse wheel.")
                   .arg(quoted(TF_Admin::tr("Time corrected: %1 → %2")
                                   .arg(QStringLiteral("01:23"), QStringLiteral("01:25")))),
               tr("%1: F7 was pressed once; a second press within 2 s ends the round.")
                   .arg(quoted(TF_Admin::tr("F7 again to end the round early"))),
               tr("%1: the continue inputs are not right; the field named takes the cursor.")
                   .arg(quoted(lead(TF_Admin::tr("Bout not started: the field «min» must hold a "
                                                 "number from 0 to 59"),
                                    QStringLiteral(": ")))),
               tr("%1: switch the screensaver and display sleep off in the system settings.")
                   .arg(quoted(lead(KeepAwake::unavailableMessage(), QStringLiteral(": ")))),
               tr("%1: the board's display was unplugged.")
                   .arg(quoted(lead(boardHiddenMessage(), QStringLiteral(". ")))),
               tr("%1: a bout start or a score click while the board's display is unplugged.")
                   .arg(quoted(lead(boardHeldMessage(), QStringLiteral(": ")))),
               tr("%1: the board's display, or another, is back.")
                   .arg(quoted(lead(boardDisplayBackMessage(), QStringLiteral(": "))))})});

    QStringList folders;
    // Asks the player for its folders, so the list shows the order in which the gong is really
    // looked for.
    for (const QString &path : TMediaPlayer::searchFolders()) {
        QStringList roles;
        // One path can have several roles: a program started from its own folder gets both, joined
        // by a comma. The paths are compared as text, and a new kind of search folder needs a line
        // of its own here, or it is listed without a role.
        if (path == QDir::currentPath()) roles << tr("the folder the program was started from");
        if (path == QCoreApplication::applicationDirPath()) roles << tr("the program's folder");
        if (path == TMediaPlayer::installedDataPath())
            roles << tr("the installed program's data folder");
        // Role and path go in with one arg() call, so a per cent sign in a folder's name cannot be
        // mistaken for a placeholder.
        folders << QStringLiteral("<li>%1: %2</li>")
                       .arg(roles.join(QStringLiteral(", ")), folder(path));
    }
    // The numbered list is written out here because list() takes a fixed set of items, while the
    // number of folders is known only at run time.
    html += section(
        tr("The gong: gong.mp3"),
        {paragraph(tr("The program looks for gong.mp3 in these folders, in this order:")),
         QStringLiteral("<ol>") + folders.join(QString()) + QStringLiteral("</ol>"),
         paragraph(tr("Now in use: %1. Where none of them holds a usable gong.mp3, the gong check "
                      "(F9) says so.")
                       .arg(gong.isEmpty() ? QStringLiteral("—") : folder(gong))),
         paragraph(tr("To use a gong of your own, put your gong.mp3 in the folder the program is "
                      "started from (started from the menu, that is your home folder; on Windows "
                      "the program's folder). Check it with F9 before the day starts."))});

    // Both messages are cut after their first ": ", so only the head the operator will recognise
    // is quoted and the sentence around it explains the rest.
    html += section(
        tr("No sound"),
        {paragraph(tr("Press F9 with the clock paused or stopped: the status line says why the "
                      "gong is silent. Check the volume and the speakers. When the sound system "
                      "hangs or restarts, the program restarts its sound by itself: the next gong "
                      "plays once the sound system is back; check it with F9.")),
         list("ul",
              {tr("%1: the sound system did not begin the gong within a second, so it was "
                  "left out rather than sounded late.")
                   .arg(quoted(lead(TF_Admin::gongSkippedMessage(dots), QStringLiteral(": ")))),
               tr("%1: the gong stopped before its end.")
                   .arg(quoted(lead(TF_Admin::gongCutMessage(dots), QStringLiteral(": "))))})});
    return html;
}
