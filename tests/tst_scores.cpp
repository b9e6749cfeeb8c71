// Scores and penalties: each console box lights and unlights its own cell on the
// board, read back from what the board painted, and shows the board.
#include "boardfixture.h"
#include "consolefixture.h"

#include <QtTest>

namespace {

struct Pair
{
    const char *box;
    const char *shape;
    const char *label;
    TColor lit;
    TColor unlitText;
};

const Pair kPairs[] = {
    {"ChBox_siro_vadza_ari_1", "S_siro_Vadza_ari_1", "L_siro_Vadza_ari_1", clWhite, DimGray},
    {"ChBox_siro_vadza_ari_2", "S_siro_Vadza_ari_2", "L_siro_Vadza_ari_2", clWhite, DimGray},
    {"ChBox_siro_chui", "S_siro_Chui", "L_siro_Chui", SignalRed, DimRed},
    {"ChBox_siro_Genten_1", "S_siro_Genten_1", "L_siro_Genten_1", SignalRed, DimRed},
    {"ChBox_siro_Genten_2", "S_siro_Genten_2", "L_siro_Genten_2", SignalRed, DimRed},
    {"ChBox_siro_Genten_3", "S_siro_Genten_3", "L_siro_Genten_3", SignalRed, DimRed},
    {"ChBox_aka_vadza_ari_1", "S_aka_Vadza_ari_1", "L_aka_Vadza_ari_1", clWhite, DimGray},
    {"ChBox_aka_vadza_ari_2", "S_aka_Vadza_ari_2", "L_aka_Vadza_ari_2", clWhite, DimGray},
    {"ChBox_aka_chui", "S_aka_Chui", "L_aka_Chui", SignalRed, DimRed},
    {"ChBox_aka_Genten_1", "S_aka_Genten_1", "L_aka_Genten_1", SignalRed, DimRed},
    {"ChBox_aka_Genten_2", "S_aka_Genten_2", "L_aka_Genten_2", SignalRed, DimRed},
    {"ChBox_aka_Genten_3", "S_aka_Genten_3", "L_aka_Genten_3", SignalRed, DimRed},
};

TShape *shapeOf(const Pair &p)
{
    return F_Tablo->findChild<TShape *>(QString::fromLatin1(p.shape));
}

// A point inside the cell that its word does not cover.
QPoint probeOf(TShape *s)
{
    return s->mapTo(F_Tablo, QPoint(10, s->height() / 2));
}

} // namespace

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
    for (int i = 0; i < int(std::size(kPairs)); ++i) {
        QTest::addRow("%s", kPairs[i].box) << i << true;
        QTest::addRow("%s before the first bout", kPairs[i].box) << i << false;
    }
}

void TestScores::eachBoxDrivesItsOwnCell()
{
    QFETCH(int, index);
    QFETCH(bool, boutStarted);
    if (boutStarted) {
        startBout();
        F_Tablo->close();
    }
    const TColor unlitFill = boutStarted ? BoardNavy : clNavy;
    const Pair &p = kPairs[index];
    auto *box = F_Admin->findChild<TCheckBox *>(QString::fromLatin1(p.box));
    auto *label = F_Tablo->findChild<TLabel *>(QString::fromLatin1(p.label));
    QVERIFY(box && label);
    QVERIFY(!F_Tablo->isVisible());

    box->click();
    QVERIFY(box->isChecked());
    QVERIFY(F_Tablo->isVisible());
    QImage img = grabWindow(F_Tablo);
    for (const Pair &other : kPairs) {
        const QPoint at = probeOf(shapeOf(other));
        QCOMPARE(pixelAt(img, at.x(), at.y()), &other == &p ? p.lit : unlitFill);
    }
    QCOMPARE(label->fontColor(), BoardNavy);

    F_Tablo->close();
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(F_Tablo->isVisible());
    img = grabWindow(F_Tablo);
    const QPoint at = probeOf(shapeOf(p));
    QCOMPARE(pixelAt(img, at.x(), at.y()), BoardNavy);
    QCOMPARE(label->fontColor(), p.unlitText);
}

void TestScores::anyCombination()
{
    startBout();
    // The second waza-ari without the first, genten 3 without 1 and 2: nothing is judged.
    F_Admin->ChBox_aka_vadza_ari_2->setChecked(true);
    F_Admin->ChBox_aka_Genten_3->setChecked(true);
    F_Admin->ChBox_siro_chui->setChecked(true);
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    const QImage img = grabWindow(F_Tablo);
    for (const Pair &p : kPairs) {
        const bool on = F_Admin->findChild<TCheckBox *>(QString::fromLatin1(p.box))->isChecked();
        const QPoint at = probeOf(shapeOf(p));
        QCOMPARE(pixelAt(img, at.x(), at.y()), on ? p.lit : BoardNavy);
    }
    QVERIFY(F_Admin->Timer_round->enabled());
}

QTEST_MAIN(TestScores)
#include "tst_scores.moc"
