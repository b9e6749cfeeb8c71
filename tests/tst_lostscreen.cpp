// A display removed under the board: the board is hidden rather than moved over the
// console, and the next show brings it back on a display that is still there. A
// display plugged in again takes the board, and F11 brings it back there.
// The offscreen platform adds and removes displays when its configuration changes.
#include "displays.h"
#include "lostscreen.h"
#include "programfixture.h"
#include "testmain.h"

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
    void displayBackTakesTheBoard();
};

void TestLostScreen::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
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
    QTest::addColumn<QString>("comesBackOn");

    QTest::newRow("expanded board, its projector removed")
        << 1 << "projector 1" << true << true << "";
    QTest::newRow("framed board, its projector removed")
        << 1 << "projector 1" << false << true << "";
    QTest::newRow("hidden board, its projector removed")
        << 1 << "projector 1" << true << false << "";
    QTest::newRow("another projector remains: the board goes there, not over the console")
        << 2 << "projector 1" << true << true << "projector 2";
    QTest::newRow("board on the console's display, a projector removed")
        << 1 << "" << false << true << "";
}

void TestLostScreen::boardOnRemovedScreen()
{
    QFETCH(int, projectors);
    QFETCH(QString, boardOn);
    QFETCH(bool, expanded);
    QFETCH(bool, shown);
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
    QCOMPARE(F_Admin->L_Status->caption().contains(QStringLiteral("экран отключён")), hides);

    F_Tablo->Show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    QScreen *back = screenNamed(comesBackOn);
    QCOMPARE(F_Tablo->screen(), back);
    QCOMPARE(F_Tablo->isExpanded(), expanded);
    QVERIFY(back->geometry().contains(F_Tablo->frameGeometry()));
    if (expanded) QCOMPARE(F_Tablo->geometry(), back->availableGeometry());
}

void TestLostScreen::displayBackTakesTheBoard()
{
    setScreens({1});
    startBout();
    QScreen *projector = screenNamed(QStringLiteral("projector 1"));
    F_Tablo->setScreen(projector);
    F_Tablo->move(projector->geometry().topLeft() + QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    F_Tablo->expand();

    setScreens({});
    QVERIFY(!F_Tablo->isVisible());
    QVERIFY(F_Admin->L_Status->caption().endsWith(boardHiddenMessage()));

    // Plugged in again: the operator is told, and the board waits there for F11.
    setScreens({1});
    QVERIFY(!F_Tablo->isVisible());
    QVERIFY(F_Admin->L_Status->caption().endsWith(boardDisplayBackMessage()));
    QVERIFY(boardDisplayBackMessage().contains(QStringLiteral("F11")));
    QTest::keyClick(F_Admin, Qt::Key_F11);
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    QScreen *back = screenNamed(QStringLiteral("projector 1"));
    QCOMPARE(F_Tablo->screen(), back);
    QVERIFY(F_Tablo->isExpanded());
    QTRY_COMPARE(F_Tablo->geometry(), back->availableGeometry());
    // The note is out of date once the board is back.
    QVERIFY(F_Admin->L_Status->caption().isEmpty());

    // Another display than the board's, later: the board, shown meanwhile, stays.
    setScreens({1, 2});
    QCOMPARE(F_Tablo->screen(), back);
    QVERIFY(F_Admin->L_Status->caption().isEmpty());
}

SCOREBOARD_TEST_MAIN(TestLostScreen)
#include "tst_lostscreen.moc"
