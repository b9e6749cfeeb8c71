// Scores and penalties: each console box lights and unlights its own cell on the
// board, read back from what the board painted, and shows the board.
#include "boardfixture.h"
#include "consolefixture.h"
#include "scoreboxes.h"
#include "testmain.h"

#include <QtTest>

namespace {

using ScoreBoxes::kAll;
using Pair = ScoreBoxes::Box;

TColor litOf(const Pair &p)
{
    return p.wazaAri ? clWhite : SignalRed;
}

TColor unlitTextOf(const Pair &p)
{
    return p.wazaAri ? DimGray : DimRed;
}

// The lookup goes by object name, so the shape name in a box's entry must be that of a TShape on
// the board.
TShape *shapeOf(const Pair &p)
{
    return F_Tablo->findChild<TShape *>(QString::fromLatin1(p.shape));
}

// A point inside the cell that its word does not cover.
QPoint probeOf(TShape *s)
{
    // The grabbed image covers the whole board window, so the point, 10 pixels in and halfway
    // down, is mapped from the shape's own coordinates to the window's.
    return s->mapTo(F_Tablo, QPoint(10, s->height() / 2));
}

} // namespace

// QObject stands first among the bases because moc requires it under multiple inheritance.
class TestScores : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWindows(); }
    void cleanup() { tearDownWindows(); }

    void eachBoxDrivesItsOwnCell_data();
    void eachBoxDrivesItsOwnCell();
    void anyCombination();
};

void TestScores::eachBoxDrivesItsOwnCell_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("boutStarted");
    for (int i = 0; i < int(std::size(kAll)); ++i) {
        QTest::addRow("%s", kAll[i].box) << i << true;
        QTest::addRow("%s before the first bout", kAll[i].box) << i << false;
    }
}

void TestScores::eachBoxDrivesItsOwnCell()
{
    QFETCH(int, index);
    QFETCH(bool, boutStarted);
    if (boutStarted) {
        startBout();
        // Closed again, so that the board being visible after the click is the click's own doing.
        F_Tablo->close();
    }
    const TColor unlitFill = boutStarted ? BoardNavy : clNavy;
    const Pair &p = kAll[index];
    auto *box = F_Admin->findChild<TCheckBox *>(QString::fromLatin1(p.box));
    auto *label = F_Tablo->findChild<TLabel *>(QString::fromLatin1(p.label));
    QVERIFY(box && label);
    QVERIFY(!F_Tablo->isVisible());

    box->click();
    QVERIFY(box->isChecked());
    QVERIFY(F_Tablo->isVisible());
    QImage img = grabWindow(F_Tablo);
    for (const Pair &other : kAll) {
        const QPoint at = probeOf(shapeOf(other));
        // Addresses are compared, which works because p and other both refer into kAll; a loop
        // over copies would match none.
        QCOMPARE(pixelAt(img, at.x(), at.y()), &other == &p ? litOf(p) : unlitFill);
    }
    QCOMPARE(label->fontColor(), BoardNavy);

    // The board is hidden once more, as unlighting has to show it too.
    F_Tablo->close();
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(F_Tablo->isVisible());
    img = grabWindow(F_Tablo);
    const QPoint at = probeOf(shapeOf(p));
    // BoardNavy holds for both kinds of row: a cell lit and unlit before the first bout does not
    // go back to clNavy.
    QCOMPARE(pixelAt(img, at.x(), at.y()), BoardNavy);
    QCOMPARE(label->fontColor(), unlitTextOf(p));
}

void TestScores::anyCombination()
{
    F_Admin->CB_kumite->click();
    startBout();
    // The second waza-ari without the first, genten 3 without 1 and 2: nothing is judged.
    F_Admin->ChBox_aka_vadza_ari_2->setChecked(true);
    F_Admin->ChBox_aka_Genten_3->setChecked(true);
    F_Admin->ChBox_siro_chui->setChecked(true);
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    const QImage img = grabWindow(F_Tablo);
    for (const Pair &p : kAll) {
        // The expected colour comes from the box as it stands, so the boxes left unset are checked
        // to be dark as well.
        const bool on = F_Admin->findChild<TCheckBox *>(QString::fromLatin1(p.box))->isChecked();
        const QPoint at = probeOf(shapeOf(p));
        QCOMPARE(pixelAt(img, at.x(), at.y()), on ? litOf(p) : BoardNavy);
    }
    // The odd combination does not keep the clock from starting.
    QVERIFY(F_Admin->Timer_round->enabled());
}

SCOREBOARD_TEST_MAIN(TestScores)
#include "tst_scores.moc"
