// The board on displays of many sizes: it fills its display and shows all of itself,
// scaled where the stored layout would be cut off or lost in the room. (The console
// placed inside its display's work area by start-up is tst_startup's.)
#include "boardfixture.h"
#include "consolefixture.h"
#include "displays.h"
#include "testmain.h"
#include "testsupport.h"
#include "typeface.h"

#include <QtTest>

namespace {

// A point deep inside the white strokes of the clock, as drawn at the stored size:
// the centre of the first all-white square of 15 px found in the clock's rectangle.
QPoint deepInClock(const QImage &img, QRect clock)
{
    const auto white = [&](int x0, int y0) {
        for (int y = y0 - 7; y <= y0 + 7; ++y)
            for (int x = x0 - 7; x <= x0 + 7; ++x)
                if (pixelAt(img, x, y) != clWhite) return false;
        return true;
    };
    clock = clock.intersected(img.rect().adjusted(8, 8, -8, -8));
    for (int y = clock.top(); y <= clock.bottom(); y += 3)
        for (int x = clock.left(); x <= clock.right(); x += 3)
            if (white(x, y)) return {x, y};
    return {};
}

// Collects what the board and its children paint, in board coordinates.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window)
    {
        window->installEventFilter(this);
        for (QWidget *w : window->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(o);
            painted +=
                static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(w->window(), QPoint()));
        }
        return false;
    }
};

} // namespace

class TestScale : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenNotes(); }
    void init();
    void cleanup();

    void boardExpanded_data();
    void boardExpanded();
    void cornerHidesTheBoard_data();
    void cornerHidesTheBoard();

private:
    static QRect inBoard(QWidget *w) { return QRect(w->mapTo(F_Tablo, QPoint()), w->size()); }
};

void TestScale::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

void TestScale::cleanup()
{
    tearDownWindows();
    setDisplay({1920, 1080});
}

void TestScale::boardExpanded_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("1024x768 projector") << QSize(1024, 768) << true;
    QTest::newRow("1280x720 projector") << QSize(1280, 720) << true;
    QTest::newRow("1366x768 TV") << QSize(1366, 768) << true;
    QTest::newRow("1920x1080: re-flowed, not scaled") << QSize(1920, 1080) << false;
    QTest::newRow("2560x1440: re-flowed, not scaled") << QSize(2560, 1440) << false;
    QTest::newRow("3840x2160 TV") << QSize(3840, 2160) << true;
}

void TestScale::boardExpanded()
{
    QFETCH(QSize, display);
    QFETCH(bool, scaled);
    setDisplay(display);
    // A kumite bout with a penalty: the clock and a lit cell show.
    F_Admin->CB_kumite->setChecked(true);
    F_Admin->E_siro_Lastname->setText(QStringLiteral("ИВАНОВ"));
    startBout();
    F_Admin->ChBox_siro_Genten_1->setChecked(true);
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    const QPoint digit = deepInClock(grabWindow(F_Tablo), inBoard(F_Tablo->L_Time));
    QVERIFY(!digit.isNull());
    F_Tablo->expand();
    // The offscreen platform keeps a frame's margins of 2 px around a frameless window.
    QTRY_COMPARE(F_Tablo->frameGeometry(), QRect(QPoint(), display));
    const qreal fit = TForm::fitFactor(F_Tablo->layoutSize(), F_Tablo->size());
    QCOMPARE(F_Tablo->layoutScale(), scaled ? fit : 1.0);

    // The name plates whole; of the clock, whose line box reaches below the stored
    // client area, its full width and its digits' height.
    const QRect client = F_Tablo->rect();
    for (QWidget *plate : {F_Tablo->Shape_Siro, F_Tablo->Shape_Aka}) {
        QVERIFY2(client.contains(inBoard(plate)), qPrintable(plate->objectName()));
        QCOMPARE(plate->visibleRegion().boundingRect(), plate->rect());
    }
    const QRect clock = F_Tablo->L_Time->visibleRegion().boundingRect();
    QVERIFY(client.contains(QRect(F_Tablo->L_Time->mapTo(F_Tablo, clock.topLeft()), clock.size())));
    QCOMPARE(clock.width(), F_Tablo->L_Time->width());
    QVERIFY(clock.height() >= Typeface::ascent(F_Tablo->L_Time->qfont()));

    const QImage img = grabWindow(F_Tablo);
    QCOMPARE(img.size(), F_Tablo->size());
    // The lit chui cell near its left end, and a point deep in the clock's first digit
    // (stored layout coordinates), where they are drawn now.
    const QPoint cell = F_Tablo->toDrawn(QPoint(1096 + 211 + 20, 209 + 347 + 12));
    QCOMPARE(pixelAt(img, cell.x(), cell.y()), SignalRed);
    const QPoint inDigit = F_Tablo->toDrawn(digit);
    QCOMPARE(pixelAt(img, inDigit.x(), inDigit.y()), clWhite);
    const QPoint underTitle = F_Tablo->toDrawn(QPoint(1000, 202));
    QCOMPARE(pixelAt(img, underTitle.x(), underTitle.y()), BoardNavy);
    // The margins around a scaled board.
    const QPoint origin = F_Tablo->layoutOrigin();
    if (origin.y() > 1) QCOMPARE(pixelAt(img, img.width() / 2, origin.y() / 2), BoardNavy);
    if (origin.x() > 1) QCOMPARE(pixelAt(img, origin.x() / 2, img.height() / 2), BoardNavy);

    // A score click repaints its cell and nothing else. Whatever the board still had to
    // paint (the expand's own frames) is painted first, so that the watch sees the
    // click's paint alone.
    QWindowSystemInterface::flushWindowSystemEvents();
    F_Tablo->repaint();
    PaintWatch watch(F_Tablo);
    F_Admin->ChBox_aka_chui->click();
    QTRY_VERIFY(!watch.painted.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(watch.painted.boundingRect(), inBoard(F_Tablo->S_aka_Chui));

    if (!scaled) {
        // The stored re-flow: the side panels take the room, nothing moves.
        QCOMPARE(F_Tablo->Panel_Top->geometry(), QRect(0, 0, F_Tablo->width(), 209));
        QCOMPARE(F_Tablo->Panel_Poedinok->geometry(), QRect(0, 209, 1096, F_Tablo->height() - 209));
        QCOMPARE(F_Tablo->L_Name_turnir->geometry(), QRect(230, 30, 1675, 81));
        QCOMPARE(F_Tablo->L_Time->pos(), QPoint(334, 480));
    }
}

// The operator reaches for the display's top-left corner to get the console back. Where
// the board is drawn scaled with margins, the margin between that corner and the corner
// button takes the button's click; elsewhere the margin takes none.
void TestScale::cornerHidesTheBoard_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("hides");
    QTest::newRow("3200x1900, the display's corner")
        << QSize(3200, 1900) << true << QPoint(1, 1) << true;
    QTest::newRow("3200x1900, above the button's right edge")
        << QSize(3200, 1900) << true << QPoint(50, 70) << true;
    QTest::newRow("3200x1900, margin right of the button")
        << QSize(3200, 1900) << true << QPoint(200, 1) << false;
    QTest::newRow("1024x768, the display's corner")
        << QSize(1024, 768) << true << QPoint(1, 1) << true;
    QTest::newRow("1024x768, not expanded") << QSize(1024, 768) << false << QPoint(1, 1) << false;
    QTest::newRow("1920x1080, the button itself")
        << QSize(1920, 1080) << true << QPoint(1, 1) << true;
    QTest::newRow("1920x1080, beside the button")
        << QSize(1920, 1080) << true << QPoint(40, 1) << false;
}

void TestScale::cornerHidesTheBoard()
{
    QFETCH(QSize, display);
    QFETCH(bool, expanded);
    QFETCH(QPoint, click);
    QFETCH(bool, hides);
    setDisplay(display);
    startBout();
    QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
    if (expanded) {
        F_Tablo->expand();
        QTRY_COMPARE(F_Tablo->frameGeometry(), QRect(QPoint(), display));
    } else {
        F_Tablo->setLayoutScale(TForm::fitFactor(F_Tablo->layoutSize(), display));
    }
    QSignalSpy clicks(F_Tablo->SpeedButton1, &QAbstractButton::clicked);
    QTest::mouseClick(F_Tablo->windowHandle(), Qt::LeftButton, Qt::NoModifier, click);
    QCOMPARE(clicks.count(), hides ? 1 : 0);
    QCOMPARE(F_Tablo->isVisible(), !hides);
}

SCOREBOARD_TEST_MAIN(TestScale)
#include "tst_scale.moc"
