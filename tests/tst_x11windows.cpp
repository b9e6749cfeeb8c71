// The program's windows under a real X server and window manager, keys pressed with
// xdotool: the help on F1, which blocks nothing, F12 and F11 on the board, F12 on a board
// just expanded by its button, the windows'
// titles as a window manager reads them and Qt's own menus in Russian. ctest runs it
// through under-openbox.sh with LANG=C, where the titles' old-style WM_NAME came out as
// UTF-8 bytes taken for Latin-1, and where nothing but the program makes Qt speak Russian.
#include "helpwindow.h"
#include "programfixture.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>

namespace {

// How long the window manager and the X server may take, on a machine other builds load.
constexpr int kWindowManager = 20000;

void press(const char *key)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("key"), QString::fromLatin1(key)}),
             0);
}

// Activated as the operator does, through the window manager (a click, a pager, Alt+Tab):
// a program's own request may be refused by the window manager's focus rules.
void activate(QWidget *window)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                QString::number(window->winId())}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kWindowManager);
}

// The help's texts as the translation file gives them: each message's Russian as plain
// text, cut at its first placeholder; messages with plural forms are left out.
QStringList helpTranslations()
{
    QFile file(QStringLiteral(TRANSLATION_SOURCE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") context = xml.readElementText();
        if (xml.name() == u"translation" && context == u"HelpWindow") {
            // A message with plural forms reads as empty here: its forms are its children.
            const QString text = QTextDocumentFragment::fromHtml(
                                     xml.readElementText(QXmlStreamReader::SkipChildElements))
                                     .toPlainText();
            texts << text.left(text.indexOf(u'%')).trimmed();
        }
    }
    return texts;
}

// A window's title as a window manager in a UTF-8 locale reads it: the old WM_NAME and
// the newer _NET_WM_NAME.
QStringList titles(WId window)
{
    QProcess prop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    prop.setProcessEnvironment(env);
    prop.start(QStringLiteral("xprop"),
               {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_NAME"),
                QStringLiteral("_NET_WM_NAME")});
    prop.waitForFinished();
    return QString::fromUtf8(prop.readAllStandardOutput()).trimmed().split(u'\n');
}

} // namespace

class TestX11Windows : public QObject, ProgramFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { tearDownWindows(); }

    void helpOnF1();
    void f11BringsTheBoardBack();
    void f12HidesTheExpandedBoard();
    void titlesReadRight();
    void qtMenusInRussian();
};

void TestX11Windows::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("Needs an X server with a window manager: run through under-openbox.sh");
}

void TestX11Windows::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    activate(F_Admin);
}

void TestX11Windows::helpOnF1()
{
    // From the board, which a kumite bout's start makes the active window.
    F_Admin->CB_kumite->click();
    startBout();
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isActiveWindow(), kWindowManager);
    press("F1");
    QTRY_VERIFY_WITH_TIMEOUT(HelpWindow::of(F_Admin) && HelpWindow::of(F_Admin)->isActiveWindow(),
                             kWindowManager);
    HelpWindow *help = HelpWindow::of(F_Admin);
    QCOMPARE(help->parentWidget(), F_Admin);
    QCOMPARE(help->screen(), F_Admin->screen());
    // Beside the console, over its next-bout column at most: the clock and both
    // competitors stay in sight.
    for (QWidget *inSight :
         {static_cast<QWidget *>(F_Admin->L_Time), static_cast<QWidget *>(F_Admin->Panel_Siro),
          static_cast<QWidget *>(F_Admin->Panel_Aka)}) {
        const QRect seen(inSight->mapToGlobal(QPoint(0, 0)), inSight->size());
        QTRY_VERIFY2_WITH_TIMEOUT(!help->frameGeometry().intersects(seen),
                                  qPrintable(inSight->objectName()), kWindowManager);
    }
    QVERIFY(!help->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    // In Russian, from the translation.
    const QStringList translated = helpTranslations();
    QVERIFY(translated.size() > 30);
    QVERIFY(translated.contains(help->windowTitle()));
    const QString shown = help->browser()->toPlainText();
    for (const QString &text : translated)
        QVERIFY2(shown.contains(text) || text == help->windowTitle(), qPrintable(text));

    // The keys go on working while it is open and active.
    QVERIFY(!F_Admin->Timer_round->enabled());
    press("F5");
    QTRY_VERIFY_WITH_TIMEOUT(F_Admin->Timer_round->enabled(), kWindowManager);
    QVERIFY(help->isVisible());
    press("F6");
    QTRY_VERIFY_WITH_TIMEOUT(!F_Admin->Timer_round->enabled(), kWindowManager);

    press("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(!help->isVisible(), kWindowManager);
    QVERIFY(F_Tablo->isVisible());

    // F1 again, from the console, brings back the same window; and to the front when
    // another window has been activated meanwhile.
    activate(F_Admin);
    press("F1");
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible() && help->isActiveWindow(), kWindowManager);
    activate(F_Admin);
    press("F1");
    QTRY_VERIFY_WITH_TIMEOUT(help->isActiveWindow(), kWindowManager);
    QCOMPARE(F_Admin->findChildren<HelpWindow *>().size(), 1);
}

void TestX11Windows::f11BringsTheBoardBack()
{
    // Before the first bout start F11 does nothing.
    press("F11");
    QCoreApplication::processEvents();
    QVERIFY(!F_Tablo->isVisible());
    QVERIFY(!F_Tablo->isExpanded());

    startBout();
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isActiveWindow(), kWindowManager);
    press("F12");
    QTRY_VERIFY_WITH_TIMEOUT(!F_Tablo->isVisible(), kWindowManager);
    activate(F_Admin);
    press("F11");
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isVisible() && F_Tablo->isExpanded(), kWindowManager);
    // Expanded as the window manager sees it: over the display's work area, no frame.
    const QRect area = F_Tablo->screen()->availableGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(F_Tablo->frameGeometry(), area, kWindowManager);
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isActiveWindow(), kWindowManager);

    // The button keeps its rule: a hidden board is expanded, not shown.
    press("F12");
    QTRY_VERIFY_WITH_TIMEOUT(!F_Tablo->isVisible(), kWindowManager);
    F_Admin->SB_Open_Tablo->click();
    QCoreApplication::processEvents();
    QVERIFY(!F_Tablo->isVisible());
}

// The board stays the active window through an expand by its button: a real F12, sent
// to the window that has the keyboard, hides it.
void TestX11Windows::f12HidesTheExpandedBoard()
{
    startBout();
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isActiveWindow(), kWindowManager);
    F_Admin->SB_Open_Tablo->click();
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isExpanded(), kWindowManager);
    QTRY_VERIFY_WITH_TIMEOUT(F_Tablo->isActiveWindow(), kWindowManager);
    press("F12");
    QTRY_VERIFY_WITH_TIMEOUT(!F_Tablo->isVisible(), kWindowManager);
}

void TestX11Windows::titlesReadRight()
{
    HelpWindow *help = HelpWindow::open(F_Admin);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    F_Tablo->Show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    for (QWidget *w : {static_cast<QWidget *>(F_Admin), static_cast<QWidget *>(help),
                       static_cast<QWidget *>(F_Tablo)}) {
        const QString title = w->windowTitle();
        QVERIFY(!title.isEmpty() && title.front().unicode() > 0x400);
        const QStringList read = titles(w->winId());
        QCOMPARE(read.size(), 2);
        for (const QString &line : read)
            QVERIFY2(line.endsWith(QStringLiteral(" = \"%1\"").arg(title)), qPrintable(line));
    }
}

// The right-click menu of an edit, opened by a real click, in Russian from Qt's own
// translation, also where the system's language is not Russian (LANG=C here).
void TestX11Windows::qtMenusInRussian()
{
    QTranslator qt;
    QVERIFY2(
        qt.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
        "no qtbase_ru.qm: scripts/install-deps.sh installs qt6-translations-l10n");
    const QString copy = qt.translate("QLineEdit", "&Copy");
    QVERIFY2(copy.contains(QStringLiteral("Копировать")), qPrintable(copy));

    QWidget *edit = F_Admin->E_Name_turnir;
    const QPoint at = edit->mapToGlobal(edit->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("click"), QStringLiteral("3")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
                             kWindowManager);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList items;
    for (const QAction *a : menu->actions())
        items << a->text();
    QVERIFY2(std::any_of(items.begin(), items.end(),
                         [&](const QString &item) { return item.startsWith(copy); }),
             qPrintable(items.join(u'|')));
    menu->close();
}

SCOREBOARD_TEST_MAIN(TestX11Windows)
#include "tst_x11windows.moc"
