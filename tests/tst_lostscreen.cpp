// A display removed under the board: the board is hidden rather than moved over the
// console. Where a display other than the console's is left, the next show brings it back
// there; where only the console's is left, shows wait (F11 still shows it), and a display
// plugged in again takes the board back, expanded, by itself.
// The offscreen platform adds and removes displays when its configuration changes.
#include "displays.h"
#include "lostscreen.h"
#include "programfixture.h"
#include "testmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {

// The console's display, the platform's first, named "", and projectors to its right,
// each known by its number.
void setScreens(const QList<int> &projectors)
{
    QList<OffscreenDisplay> displays{{QString(), QRect(0, 0, 1920, 1080)}};
    for (int n : projectors)
        displays.append({QStringLiteral("projector %1").arg(n), QRect(1920 * n, 0, 1920, 1080)});
    setDisplays(displays);
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name) return s;
    qFatal("No display \"%s\"", qPrintable(name));
}

} // namespace

class TestLostScreen : public QObject, ProgramFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void boardOnRemovedScreen_data();
    void boardOnRemovedScreen();
    void displayBackTakesTheBoard_data();
    void displayBackTakesTheBoard();

private:
    static void activate(QWidget *window);
};

void TestLostScreen::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

void TestLostScreen::activate(QWidget *window)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

void TestLostScreen::cleanup()
{
    tearDownWindows();
    setScreens({});
}

void TestLostScreen::boardOnRemovedScreen_data()
{
    QTest::addColumn<int>("projectors");
    QTest::addColumn<QString>("boardOn");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("held");           // shows wait for a display
    QTest::addColumn<QString>("comesBackOn"); // at the next show, or at F11 where held

    QTest::newRow("expanded board, its projector removed")
        << 1 << "projector 1" << true << true << true << "";
    QTest::newRow("framed board, its projector removed")
        << 1 << "projector 1" << false << true << true << "";
    QTest::newRow("hidden board, its projector removed")
        << 1 << "projector 1" << true << false << true << "";
    QTest::newRow("another projector remains: the board goes there, not over the console")
        << 2 << "projector 1" << true << true << false << "projector 2";
    QTest::newRow("board on the console's display, a projector removed")
        << 1 << "" << false << true << false << "";
}

void TestLostScreen::boardOnRemovedScreen()
{
    QFETCH(int, projectors);
    QFETCH(QString, boardOn);
    QFETCH(bool, expanded);
    QFETCH(bool, shown);
    QFETCH(bool, held);
    QFETCH(QString, comesBackOn);

    setScreens(projectors == 2 ? QList<int>{1, 2} : QList<int>{1});
    QScreen *home = screenNamed(boardOn);
    F_Tablo->setScreen(home);
    F_Tablo->move(home->geometry().topLeft() + QPoint(10, 10));
    F_Tablo->Show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    if (expanded) F_Tablo->expand();
    if (!shown) F_Tablo->close();
    QCOMPARE(F_Tablo->screen(), home);

    // Projector 1 goes; the other projector, if any, stays.
    setScreens(projectors == 2 ? QList<int>{2} : QList<int>{});

    const bool hides = shown && boardOn == u"projector 1";
    QCOMPARE(F_Tablo->isVisible(), shown && !hides);
    QCOMPARE(F_Admin->L_Status->caption().endsWith(boardHiddenMessage()), hides);

    // A show, as a score click or a bout start ends with.
    F_Tablo->Show();
    if (held) {
        QCoreApplication::processEvents();
        QVERIFY(!F_Tablo->isVisible());
        QVERIFY(F_Admin->L_Status->caption().endsWith(boardHeldMessage()));
        // The operator's word: F11 shows it where it is, expanded (the offscreen platform
        // leaves a board expanded while hidden inside the frame it had; tst_x11windows
        // sees it over the whole display under a real window manager).
        F_Admin->SB_Open_Tablo->setEnabled(true);
        QTest::keyClick(F_Admin, Qt::Key_F11);
        QVERIFY(F_Tablo->isExpanded());
    }
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    QScreen *back = screenNamed(comesBackOn);
    QCOMPARE(F_Tablo->screen(), back);
    QVERIFY(back->geometry().contains(F_Tablo->frameGeometry()));
    if (!held) QCOMPARE(F_Tablo->isExpanded(), expanded);
    if (expanded) QTRY_COMPARE(F_Tablo->geometry(), back->availableGeometry());
    // Shown, it is no longer lost: a display added later leaves it where it is.
    setScreens({1, 2});
    QCOMPARE(F_Tablo->screen(), back);
}

void TestLostScreen::displayBackTakesTheBoard_data()
{
    QTest::addColumn<bool>("shownWhenItWent");
    QTest::addColumn<bool>("showWhileGone"); // a bout start meanwhile
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("shown when its display went") << true << false << true;
    QTest::newRow("shown, and a bout start while its display is gone") << true << true << true;
    QTest::newRow("hidden when its display went") << false << false << false;
    QTest::newRow("hidden, then a bout start while its display is gone") << false << true << true;
}

void TestLostScreen::displayBackTakesTheBoard()
{
    QFETCH(bool, shownWhenItWent);
    QFETCH(bool, showWhileGone);
    QFETCH(bool, comesBack);
    setScreens({1});
    startBout();
    QScreen *projector = screenNamed(QStringLiteral("projector 1"));
    F_Tablo->setScreen(projector);
    F_Tablo->move(projector->geometry().topLeft() + QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    if (!shownWhenItWent) F_Tablo->close();
    activate(F_Admin);

    setScreens({});
    QVERIFY(!F_Tablo->isVisible());
    QCOMPARE(F_Admin->L_Status->caption().endsWith(boardHiddenMessage()), shownWhenItWent);
    if (showWhileGone) {
        startBout();
        QCoreApplication::processEvents();
        QVERIFY(!F_Tablo->isVisible());
        QVERIFY(F_Admin->L_Status->caption().endsWith(boardHeldMessage()));
        // Not over the console: the console keeps the keyboard.
        QCOMPARE(QApplication::activeWindow(), F_Admin);
    }

    // Plugged in again: the board comes back there by itself, expanded. (It is shown without
    // asking for the keyboard; the offscreen platform activates every window it shows.)
    setScreens({1});
    QScreen *back = screenNamed(QStringLiteral("projector 1"));
    QCOMPARE(F_Tablo->screen(), back);
    if (!comesBack) {
        QCoreApplication::processEvents();
        QVERIFY(!F_Tablo->isVisible());
        // Its next show brings it there.
        F_Tablo->Show();
        QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
        QCOMPARE(F_Tablo->screen(), back);
        return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    // Expanded as the button expands a shown board (the offscreen platform keeps a frame's
    // width inside the display; tst_expand sees the whole display under a window manager).
    QVERIFY(F_Tablo->isExpanded());
    QVERIFY(F_Tablo->windowState() & Qt::WindowMaximized);
    QVERIFY(back->geometry().contains(F_Tablo->frameGeometry()));
    QVERIFY(F_Admin->L_Status->caption().endsWith(boardDisplayBackMessage()));

    // Another display than the board's, later: the board stays.
    setScreens({1, 2});
    QCOMPARE(F_Tablo->screen(), back);
}

SCOREBOARD_TEST_MAIN(TestLostScreen)
#include "tst_lostscreen.moc"
