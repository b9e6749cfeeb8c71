// The audience board as built: what it shows at start-up, how its panels follow
// the window's size, and how it is shown, expanded and hidden.
#include "U_Tablo.h"
#include "boardfixture.h"
#include "resources.h"
#include "testmain.h"
#include "tlabel.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "typeface.h"

#include <QtTest>
#include <memory>

// Checks the audience board through single pixels of a grabbed picture, through widget geometry
// and through the properties it is built with. The tests change captions, hide panels and resize
// freely, since each data row gets a board of its own, built in init() and destroyed in cleanup().
// A function ending in _data fills a table of inputs and expected values, and its namesake fetches
// them by column name, so a renamed column has to be renamed in both. The board is built hidden,
// and tests that need it on screen show it themselves.
class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupPicture_data();
    void startupPicture();
    void fourRoundColumnUnderKataPanel_data();
    void fourRoundColumnUnderKataPanel();
    void startupColours();
    void panelsFollowClientArea();
    void operatorTextsAreLiteral();
    void wideTextsCondensedToFit_data();
    void wideTextsCondensedToFit();
    void fittingTextsUnchanged();
    void cornerButtonHides();

    void windowStates_data();
    void windowStates();

private:
    // Null outside a test row: Qt Test calls init() and cleanup() around each row, not once per
    // function, so a pointer to the board or to a child of it must not outlive the row.
    std::unique_ptr<TF_Tablo> m_board;
};

// Runs once, ahead of the first init(), so both calls are done before any board is built.
void TestBoard::initTestCase()
{
    Resources::init();
    Typeface::install();
}

void TestBoard::init()
{
    m_board = std::make_unique<TF_Tablo>();
}

void TestBoard::cleanup()
{
    // Destroyed here and not left to the assignment in init(), which would build the new board
    // while the old one still existed.
    m_board.reset();
}

void TestBoard::startupPicture_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("expected");
    // Window coordinates of the stored 1904 x 1041 client area.
    QTest::newRow("background under the title") << QPoint(1000, 202) << BoardNavy;
    QTest::newRow("background bottom left") << QPoint(5, 1036) << BoardNavy;
    QTest::newRow("background between the sides") << QPoint(1500, 680) << BoardNavy;
    QTest::newRow("unlit chui cell, white side") << QPoint(1136, 587) << clNavy;
    QTest::newRow("unlit long waza-ari bar, far end") << QPoint(1600, 516) << clNavy;
    QTest::newRow("cell outline") << QPoint(1126, 600) << clSilver;
    QTest::newRow("white name plate") << QPoint(1136, 285) << clWhite;
    QTest::newRow("red name plate") << QPoint(1136, 779) << SignalRed;
    // The kata panel sits at (57, 543), 1025 x 266, in a panel that starts at y 209, so it covers
    // x 57 to 1081 and y 752 to 1017 of the window. This point and the next lie inside it; the
    // three after them lie just left of, above and below it, where the three-round panel shows.
    QTest::newRow("kata panel over the clock's middle") << QPoint(700, 884) << BoardNavy;
    QTest::newRow("kata panel over the round cells") << QPoint(170, 790) << BoardNavy;
    QTest::newRow("three-round panel margin, left") << QPoint(40, 850) << clNavy;
    QTest::newRow("three-round panel margin, above") << QPoint(170, 745) << clNavy;
    QTest::newRow("three-round panel over the lowest four-round cell")
        << QPoint(150, 1024) << clNavy;
    QTest::newRow("logo's transparent corner") << QPoint(3, 3) << BoardNavy;
}

void TestBoard::startupPicture()
{
    QFETCH(QPoint, at);
    QFETCH(TColor, expected);
    const QImage img = grabWindow(m_board.get());
    // The points are absolute, so a picture of another size would sample other elements; the size
    // is checked before the colour.
    QCOMPARE(img.size(), QSize(1904, 1041));
    QCOMPARE(pixelAt(img, at.x(), at.y()), expected);
}

void TestBoard::fourRoundColumnUnderKataPanel_data()
{
    QTest::addColumn<bool>("threeRoundPanel");
    QTest::addColumn<TColor>("stripOutline");
    QTest::addColumn<TColor>("stripFill");
    // Row 1020 is clNavy either way, being both the panel's colour and the unlit cell's fill. Only
    // the silver outline in row 1024 tells the two cases apart.
    QTest::newRow("three-round panel shown") << true << clNavy << clNavy;
    QTest::newRow("three-round panel hidden: 7 px strip shows") << false << clSilver << clNavy;
}

void TestBoard::fourRoundColumnUnderKataPanel()
{
    QFETCH(bool, threeRoundPanel);
    QFETCH(TColor, stripOutline);
    QFETCH(TColor, stripFill);
    m_board->Panel_3_round->setVisible(threeRoundPanel);
    const QImage img = grabWindow(m_board.get());
    // Shape_round_4_4 spans y 975..1024 of the window; the kata panel ends at 1018.
    QCOMPARE(pixelAt(img, 150, 1017), BoardNavy);
    // 1017 is the kata panel's last row, so rows 1018 to 1024 are the seven left of the cell, the
    // last of them its outline.
    QCOMPARE(pixelAt(img, 150, 1020), stripFill);
    QCOMPARE(pixelAt(img, 150, 1024), stripOutline);
}

void TestBoard::startupColours()
{
    // With the kata panel out of the way the cells beneath show their stored looks.
    m_board->Panel_kata->hide();
    const QImage img = grabWindow(m_board.get());
    // This point and the next lie inside the rectangle of the kata panel, so with the panel
    // showing they would read its colour instead of the cells'.
    QCOMPARE(pixelAt(img, 70, 760), clWhite); // lit main-time cell, three-round column
    QCOMPARE(pixelAt(img, 70, 860), clNavy);  // unlit extra time 1
    QCOMPARE(m_board->L_round_3_1->fontColor(), clNavy);
    QCOMPARE(m_board->L_round_3_2->fontColor(), clGray);
    QCOMPARE(m_board->L_siro_Chui->fontColor(), SignalRed);
    QCOMPARE(m_board->L_aka_Genten_3->fontColor(), SignalRed);
    QCOMPARE(m_board->L_siro_Lastname->fontColor(), BoardNavy);
    QCOMPARE(m_board->L_Litera->fontColor(), clRed);
    QCOMPARE(m_board->L_Time->caption(), QStringLiteral("02:00"));
    QCOMPARE(m_board->L_Time->fontColor(), clWhite);
    QVERIFY(m_board->Panel_kata->caption().isEmpty());
    // Checked after the grab, so taking the picture must not have left the board on screen.
    QVERIFY(!m_board->isVisible());
}

void TestBoard::panelsFollowClientArea()
{
    // A hidden Qt widget gets its resize event only once it is shown, so the board is shown before
    // the geometry is read.
    m_board->Show();
    m_board->resize(1920, 1080);
    // The panels fill the window without a gap: 209 + 871 = 1080 rows, 1096 + 824 = 1920 columns,
    // and inside the right-hand panel 460 + 411 = 871 rows.
    QCOMPARE(m_board->Panel_Top->geometry(), QRect(0, 0, 1920, 209));
    QCOMPARE(m_board->Panel_Poedinok->geometry(), QRect(0, 209, 1096, 871));
    QCOMPARE(m_board->Panel_Sportsmens->geometry(), QRect(1096, 209, 824, 871));
    QCOMPARE(m_board->Panel_SIRO->geometry(), QRect(0, 0, 824, 460));
    QCOMPARE(m_board->Panel_AKA->geometry(), QRect(0, 460, 824, 411));
    // Nothing inside moves.
    QCOMPARE(m_board->L_Name_turnir->geometry(), QRect(230, 30, 1675, 81));
    QCOMPARE(m_board->Panel_kata->geometry(), QRect(57, 543, 1025, 266));
    QCOMPARE(m_board->L_Time->pos(), QPoint(334, 480));
}

void TestBoard::operatorTextsAreLiteral()
{
    // Static captions draw "&&" as one "&" and take a lone "&" as a mnemonic marker.
    TLabel marked;
    marked.setFontStyle({29, clWhite});
    marked.setCaption(QStringLiteral("A&&B"));
    // This label with default settings is the ruler. Its "A&&B" measures as three characters and
    // its "A&B" loses the ampersand, so the narrower result proves that width tells the two
    // readings apart.
    const int ampersand = marked.textExtent().width();
    marked.setCaption(QStringLiteral("A&B"));
    QVERIFY(marked.textExtent().width() < ampersand);
    // What the operator types is shown as typed.
    for (TLabel *l : {m_board->L_Name_turnir, m_board->L_Date_turnir, m_board->L_Litera,
                      m_board->L_siro_Lastname, m_board->L_siro_Region, m_board->L_aka_Lastname,
                      m_board->L_aka_Region}) {
        l->setCaption(QStringLiteral("A&B"));
        // With the font copied from the label under test, a difference in width can come only from
        // how the ampersand is read.
        marked.setFontStyle(l->fontStyle());
        marked.setCaption(QStringLiteral("A&&B"));
        QCOMPARE(l->textExtent().width(), marked.textExtent().width());
    }
    QVERIFY(!m_board->Panel_kata->showAccelChar());
}

namespace {

// Pixels of a colour in one column of a rectangle of the picture.
int inkInColumn(const QImage &img, int x, QRect r, TColor ink)
{
    int n = 0;
    // QRect::bottom() is the last row inside the rectangle, hence the inclusive loop. The match is
    // exact, so blended pixels at a letter's edge do not count as ink.
    for (int y = r.top(); y <= r.bottom(); ++y)
        n += pixelAt(img, x, y) == ink;
    return n;
}

} // namespace

void TestBoard::wideTextsCondensedToFit_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // True when the condensed text is expected to fit its label, false when it is still cut.
    QTest::addColumn<bool>("whole");
    QTest::newRow("letter A") << "L_Litera"
                              << "A" << true;
    QTest::newRow("letter Ж") << "L_Litera"
                              << "Ж" << true;
    QTest::newRow("letter Ш") << "L_Litera"
                              << "Ш" << true;
    QTest::newRow("16 wide letters as a surname") << "L_siro_Lastname"
                                                  << "ШЖЩЮМШЖЩЮМШЖЩЮМШ" << true;
    // Forty wide letters, against sixteen in the row above, stay too wide even when condensed, so
    // ink reaches both edges of the label.
    QTest::newRow("beyond half its width: cut at both ends as before")
        << "L_siro_Lastname" << QString(40, QChar(u'Ш')) << false;
}

void TestBoard::wideTextsCondensedToFit()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    // Found by object name, so a row has to name a TLabel of the board exactly; otherwise the
    // pointer is null.
    auto *l = m_board->findChild<TLabel *>(label);
    l->setCaption(text);
    // Guards the row itself: a text that fits unaided would say nothing about condensing.
    QVERIFY(l->textExtent().width() > l->width());
    const QImage img = grabWindow(m_board.get());
    // The part of the label that shows (L_Litera's top lies above its panel), less
    // its top rows, which hold no ink but may show the background past a plate's corner.
    const QRect r = QRect(l->mapTo(m_board.get(), QPoint()), l->size())
                        .intersected(QRect(l->parentWidget()->mapTo(m_board.get(), QPoint()),
                                           l->parentWidget()->size()))
                        .adjusted(0, 20, 0, 0);
    const TColor ink = l->fontColor();
    // Ink in an edge column means the text was cut there: a whole text has none at either edge, a
    // cut one has some at both.
    QCOMPARE(inkInColumn(img, r.left(), r, ink) > 0, !whole);
    QCOMPARE(inkInColumn(img, r.right(), r, ink) > 0, !whole);
    // Whole, it still fills its label: ink within a tenth of either edge.
    const int tenth = r.width() / 10;
    // Two columns are sampled on each side because one alone may fall between two strokes. In a
    // label 200 wide they lie 20 and 10 columns in from the left edge.
    QVERIFY(inkInColumn(img, r.left() + tenth, r, ink) +
                inkInColumn(img, r.left() + tenth / 2, r, ink) >
            0);
    QVERIFY(inkInColumn(img, r.right() - tenth, r, ink) +
                inkInColumn(img, r.right() - tenth / 2, r, ink) >
            0);
}

void TestBoard::fittingTextsUnchanged()
{
    // Drawn with and without condensing, a text that fits gives the same pixels.
    m_board->L_siro_Lastname->setCaption(QStringLiteral("ИВАНОВ-ПЕТРОВ"));
    m_board->L_Number->setCaption(QStringLiteral("123"));
    m_board->Panel_kata->setCaption(QStringLiteral("ХЕЙАН"));
    const QImage condensing = grabWindow(m_board.get());
    for (TLabel *l : {m_board->L_siro_Lastname, m_board->L_Number})
        l->setCondense(false);
    m_board->Panel_kata->setCondense(false);
    // The comparison takes in the whole window, so a change anywhere fails it, not only one in the
    // three texts.
    QCOMPARE(grabWindow(m_board.get()), condensing);
}

void TestBoard::cornerButtonHides()
{
    m_board->Show();
    QVERIFY(m_board->isVisible());
    // The events go straight to the button, so this tests what a click on it does, not whether
    // another widget covers it.
    QTest::mouseClick(m_board->SpeedButton1, Qt::LeftButton, Qt::KeyboardModifiers(),
                      QPoint(10, 10));
    QVERIFY(!m_board->isVisible());
}

// Operations: s = show, e = expand, h = hide (close).
void TestBoard::windowStates_data()
{
    QTest::addColumn<QString>("ops");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("start-up") << "" << false << false;
    QTest::newRow("show") << "s" << true << false;
    // Expansion is remembered apart from visibility: "e" alone leaves the board hidden but
    // expanded, "es" brings it up expanded, and "sehs" finds it still expanded after the hide.
    QTest::newRow("expand while hidden stays hidden") << "e" << false << true;
    QTest::newRow("expand while hidden, then show") << "es" << true << true;
    QTest::newRow("expand shown") << "se" << true << true;
    QTest::newRow("expand twice") << "see" << true << true;
    QTest::newRow("hide while hidden") << "h" << false << false;
    QTest::newRow("hide twice") << "shh" << false << false;
    QTest::newRow("hide then show keeps expanded") << "sehs" << true << true;
    QTest::newRow("show while shown") << "ss" << true << false;
}

void TestBoard::windowStates()
{
    QFETCH(QString, ops);
    QFETCH(bool, visible);
    QFETCH(bool, expanded);
    // An empty string runs no step, so the start-up row checks the board as constructed.
    for (QChar op : ops) {
        if (op == u's')
            m_board->Show();
        else if (op == u'e')
            m_board->expand();
        else if (op == u'h')
            m_board->close();
    }
    QCOMPARE(m_board->isVisible(), visible);
    QCOMPARE(m_board->isExpanded(), expanded);
    // The maximized state and the missing frame are demanded only of a board on screen; a hidden
    // one is held to isExpanded() alone.
    if (visible && expanded) {
        QVERIFY(m_board->windowState() & Qt::WindowMaximized);
        QVERIFY(m_board->windowFlags() & Qt::FramelessWindowHint);
    }
}

// TestBoard declares none of the optional hooks, so it runs under a plain QApplication. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
SCOREBOARD_TEST_MAIN(TestBoard)
#include "tst_board.moc"
