// Starting the next bout: what it reads from the console and writes to both windows.
#include "boardfixture.h"
#include "clocktext.h"
#include "consolefixture.h"
#include "tcombobox.h"
#include "testmain.h"
#include "tspeedbutton.h"
#include "typeface.h"
#include "windowdump.h"

#include <QSignalSpy>
#include <QtTest>

// Starts bouts from the console and compares what the console (F_Admin) and the board (F_Tablo)
// hold afterwards. Both windows are set up before and torn down after every data row, so no row
// sees another's leftovers. Where a start may keep a value, the test first plants a recognisable
// old one, then calls startBout() and checks whether it was replaced. Refused starts are checked
// with a snapshot of both windows taken before the call. QObject has to stay the first base, as
// moc requires.
class TestBout : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWindows(); }
    void cleanup() { tearDownWindows(); }

    void presets_data();
    void presets();
    void boutNumber_data();
    void boutNumber();
    void kataPanel_data();
    void kataPanel();
    void thirdExtraTime_data();
    void thirdExtraTime();
    void continuedBout_data();
    void continuedBout();
    void clearsEveryScoreOnce();
    void textsReachBothWindows();
    void showsAClosedBoard();
    void beginsAtRest();
    void unknownCodeIsFramed_data();
    void unknownCodeIsFramed();
    void boutStartSaysWhichRoundsKeptTheirTime_data();
    void boutStartSaysWhichRoundsKeptTheirTime();
};

// Every code in every round; labels a code does not match keep what they held.
void TestBout::presets_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    // Each entry is a code with the minutes and seconds it sets; "-" stands for a label that keeps
    // its old text. Codes match by exact text: "1,5" sets 1 and 30, while "1.5", " 2", "2 " and
    // "03" set nothing.
    const QList<std::tuple<QString, QString, QString>> all = {
        {"3", "3", "0"},  {"2", "2", "0"},  {"1,5", "1", "30"}, {"1", "1", "0"},  {"1.5", "-", "-"},
        {" 2", "-", "-"}, {"2 ", "-", "-"}, {"", "-", "-"},     {"03", "-", "-"}, {"5", "-", "-"},
    };
    for (int round = 1; round <= 4; ++round) {
        for (const auto &[code, m, s] : all)
            QTest::addRow("round %d, \"%s\"", round, qPrintable(code)) << round << code << m << s;
        // The code "0" depends on the round: round 1 does not know it, rounds 2 and 3 get 1:00
        // from it, and round 4 gets 0:00.
        const QString zeroMin = round == 1 ? "-" : round == 4 ? "0" : "1";
        const QString zeroSec = round == 1 ? "-" : "0";
        QTest::addRow("round %d, \"0\"", round) << round << "0" << zeroMin << zeroSec;
    }
}

void TestBout::presets()
{
    QFETCH(int, round);
    QFETCH(QString, code);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    for (int n = 1; n <= 4; ++n) {
        minLabel(n)->setCaption(QStringLiteral("7"));
        secLabel(n)->setCaption(QStringLiteral("08"));
        // The rounds not under test get "?", which is no code, so they keep 7 and 08. That is why
        // the clock must read 07:08 whenever a round other than the first is tested.
        durationEdit(n)->setText(n == round ? code : QStringLiteral("?"));
    }
    // Planted so that the later check for 1 cannot pass on a value left from before.
    F_Admin->L_Round->setCaption(QStringLiteral("3"));
    startBout();
    const QString m = minutes == u"-" ? QStringLiteral("7") : minutes;
    const QString s = seconds == u"-" ? QStringLiteral("08") : seconds;
    QCOMPARE(minLabel(round)->caption(), m);
    QCOMPARE(secLabel(round)->caption(), s);
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("1"));
    // The clock shows round 1's time: its preset, else what its labels hold.
    if (round == 1) {
        // With "1,5" the clock shows 01:30; with an unknown code it shows the kept 7 and 08 as
        // 07:08. toInt() reads base 10, so the leading zero of "08" does no harm.
        const QString clock = clockText(m.toInt(), s.toInt());
        QCOMPARE(F_Admin->L_Time->caption(), clock);
        QCOMPARE(F_Tablo->L_Time->caption(), clock);
    } else {
        QCOMPARE(F_Admin->L_Time->caption(), QStringLiteral("07:08"));
    }
}

void TestBout::boutNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one digit") << "7"
                               << "007";
    QTest::newRow("two digits") << "42"
                                << "042";
    QTest::newRow("three digits") << "500"
                                  << "500";
    QTest::newRow("zero") << "0"
                          << "000";
    // 123 is the number planted before the start, so this row expects the old number to stay and
    // not to be padded to 000.
    QTest::newRow("empty writes nothing") << ""
                                          << "123";
    QTest::newRow("four characters write nothing") << "1234"
                                                   << "123";
}

void TestBout::boutNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, shown);
    F_Admin->L_Number->setCaption(QStringLiteral("123"));
    F_Tablo->L_Number->setCaption(QStringLiteral("123"));
    F_Admin->E_Number->setText(number);
    startBout();
    QCOMPARE(F_Admin->L_Number->caption(), shown);
    QCOMPARE(F_Tablo->L_Number->caption(), shown);
}

void TestBout::kataPanel_data()
{
    QTest::addColumn<bool>("kata");
    QTest::addColumn<bool>("kumite");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    // The kata box brings up the panel with the typed name; the kumite box hides it and leaves its
    // caption. With both ticked both effects are seen, a new caption on a hidden panel.
    QTest::newRow("kata") << true << false << true << "HEIAN SHODAN";
    QTest::newRow("kumite keeps the old caption") << false << true << false << "OLD";
    QTest::newRow("neither: left alone") << false << false << false << "OLD";
    QTest::newRow("both: hidden with the new caption") << true << true << false << "HEIAN SHODAN";
}

void TestBout::kataPanel()
{
    QFETCH(bool, kata);
    QFETCH(bool, kumite);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    // Hidden with an old caption to begin with, so in the first row the start itself has to show
    // the panel and rewrite the text.
    F_Tablo->Panel_kata->hide();
    F_Tablo->Panel_kata->setCaption(QStringLiteral("OLD"));
    F_Admin->E_kata->setText(QStringLiteral("HEIAN SHODAN"));
    {
        // States the mode rules never leave behind, set without running them.
        const QSignalBlocker a(F_Admin->CB_kata), b(F_Admin->CB_kumite);
        // With signals blocked, setChecked() changes the state without emitting toggled. The
        // blockers end with this block, so the boxes signal normally again during startBout().
        F_Admin->CB_kata->setChecked(kata);
        F_Admin->CB_kumite->setChecked(kumite);
    }
    startBout();
    // isVisibleTo() asks whether the panel would show if the board did, so the answer does not
    // depend on the board being on screen.
    QCOMPARE(F_Tablo->Panel_kata->isVisibleTo(F_Tablo), visible);
    QCOMPARE(F_Tablo->Panel_kata->caption(), caption);
}

void TestBout::thirdExtraTime_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off: three-round column") << false;
    QTest::newRow("on: four-round column") << true;
}

void TestBout::thirdExtraTime()
{
    QFETCH(bool, on);
    F_Admin->CB_time_4->setChecked(on);
    startBout();
    // The three-round panel lies over the four-round column, so hiding it is what brings that
    // column into view. The lights of both columns are checked below in either case, as the
    // covered one has to be reset too.
    QCOMPARE(F_Tablo->Panel_3_round->isVisibleTo(F_Tablo), !on);
    QCOMPARE(F_Tablo->Panel_3_round->color(), BoardNavy);
    // Main time lit and extra times unlit in both columns.
    for (TShape *s : {F_Tablo->Shape_round_3_1, F_Tablo->Shape_round_4_1})
        QCOMPARE(s->brushColor(), clWhite);
    for (TShape *s : {F_Tablo->Shape_round_3_2, F_Tablo->Shape_round_3_3, F_Tablo->Shape_round_4_2,
                      F_Tablo->Shape_round_4_3, F_Tablo->Shape_round_4_4})
        QCOMPARE(s->brushColor(), BoardNavy);
    QCOMPARE(F_Tablo->L_round_4_1->fontColor(), BoardNavy);
    QCOMPARE(F_Tablo->L_round_3_3->fontColor(), DimGray);
}

// Continue mode: the bout start runs, then the round chosen goes on with the time typed.
// The rounds before it have run out, those after it get their presets (an unknown code
// keeps its time), and begin mode is selected again for the next bout. Inputs that are
// not one start nothing: both windows stay as they were, and the input named takes the
// focus.
void TestBout::continuedBout_data()
{
    QTest::addColumn<QString>("round"); // CB_Proceed_round's text
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("thirdExtraTime"); // CB_time_4
    QTest::addColumn<int>("goesOnIn");        // 0: refused
    QTest::addColumn<QString>("note");        // the status line ends with it
    QTest::addColumn<QString>("focus");       // where a refusal puts it
    const QString again = QStringLiteral("; снова выбрано «начало поединка»");
    // The test types the codes "3", "1,5", "x" and "0", so only round 3 has an unknown one. The
    // note is expected when the bout goes on in round 1 or 2, and not from round 3 on, since only
    // codes of later rounds are read. 07:07 is the time planted in round 3.
    const QString kept = QStringLiteral("; 2 доп. время: код «x» не распознан, оставлено 07:07");
    QTest::newRow("main time") << "Осн. время"
                               << "1"
                               << "23" << false << 1
                               << "Поединок продолжен: Осн. время с 01:23" + again + kept << "";
    QTest::newRow("extra time 1 in its last seconds")
        << "1 доп. время"
        << "0"
        << "05" << false << 2 << "Поединок продолжен: 1 доп. время с 00:05" + again + kept << "";
    QTest::newRow("extra time 2 at 00:11")
        << "2 доп. время"
        << "00"
        << "11" << false << 3 << "Поединок продолжен: 2 доп. время с 00:11" + again << "";
    QTest::newRow("extra time 3 at 59:59")
        << "3 доп. время"
        << "59"
        << "59" << true << 4 << "Поединок продолжен: 3 доп. время с 59:59" + again << "";
    // Zero time is accepted as a valid input, and its clock is white, not red.
    QTest::newRow("00:00") << "Осн. время"
                           << "0"
                           << "0" << false << 1
                           << "Поединок продолжен: Осн. время с 00:00" + again + kept << "";
    const QString min = "Поединок не начат: в поле «мин» должно быть число от 0 до 59";
    const QString sec = "Поединок не начат: в поле «сек» должно быть число от 0 до 59";
    // From here on the rows are refused. The limits lie between the accepted 59 and the refused
    // 60, for minutes and seconds alike, and the message names the input at fault.
    QTest::newRow("minutes 60") << "Осн. время"
                                << "60"
                                << "0" << false << 0 << min << "E_Proceed_min";
    QTest::newRow("minutes empty") << "Осн. время"
                                   << ""
                                   << "0" << false << 0 << min << "E_Proceed_min";
    QTest::newRow("minutes 1,5") << "Осн. время"
                                 << "1,5"
                                 << "0" << false << 0 << min << "E_Proceed_min";
    QTest::newRow("seconds 60") << "1 доп. время"
                                << "1"
                                << "60" << false << 0 << sec << "E_Proceed_sec";
    // The check is stricter than a number conversion: "005" and " 5" would both convert to 5, yet
    // they are refused, while "05" is accepted above.
    QTest::newRow("seconds three digits") << "1 доп. время"
                                          << "1"
                                          << "005" << false << 0 << sec << "E_Proceed_sec";
    QTest::newRow("seconds with a blank") << "1 доп. время"
                                          << "1"
                                          << " 5" << false << 0 << sec << "E_Proceed_sec";
    QTest::newRow("seconds negative") << "1 доп. время"
                                      << "1"
                                      << "-1" << false << 0 << sec << "E_Proceed_sec";
    // The round box takes typed text, so a name outside the list can reach the start; the message
    // quotes it and lists the valid ones.
    QTest::newRow("a round that is none")
        << "4 доп. время"
        << "1"
        << "0" << false << 0
        << "Поединок не начат: раунда «4 доп. время» нет в списке; выберите «Осн. время», "
           "«1 доп. время», «2 доп. время» или «3 доп. время»"
        << "CB_Proceed_round";
    // The three-round column has no cell for it.
    QTest::newRow("extra time 3 with its box off")
        << "3 доп. время"
        << "1"
        << "0" << false << 0
        << "Поединок не начат: для «3 доп. время» сначала отметьте квадратик третьего "
           "дополнительного времени перед последним «+» строки «Регламент»"
        << "CB_time_4";
}

void TestBout::continuedBout()
{
    QFETCH(QString, round);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(bool, thirdExtraTime);
    QFETCH(int, goesOnIn);
    QFETCH(QString, note);
    QFETCH(QString, focus);
    // Before: extra time 1 current at 01:23 and lit; round 3 with a time and no code.
    setRound(2, QStringLiteral("1"), QStringLiteral("23"));
    F_Admin->L_Min_1->setCaption(QStringLiteral("0"));
    F_Admin->L_Min_3->setCaption(QStringLiteral("7"));
    F_Admin->L_Sec_3->setCaption(QStringLiteral("7"));
    F_Admin->ChBox_Round_2->setChecked(true);
    // The board's clock starts out red, so the rows that expect white prove that the start sets
    // the colour and does not just leave it.
    F_Tablo->L_Time->setFontColor(SignalRed);
    F_Admin->CB_time_4->setChecked(thirdExtraTime);
    // One code for each round: "3" is known, "1,5" gives 1 and 30, "x" is none, so round 3 keeps 7
    // and 7, and "0" gives round 4 no time.
    const QStringList codes{"3", "1,5", "x", "0"};
    for (int n = 1; n <= 4; ++n)
        durationEdit(n)->setText(codes[n - 1]);
    F_Admin->RB_Proceed_round->setChecked(true);
    F_Admin->CB_Proceed_round->setEditText(round);
    F_Admin->E_Proceed_min->setText(minutes);
    F_Admin->E_Proceed_sec->setText(seconds);
    F_Admin->show();
    // Taken after the last input is filled in, so a difference can come only from startBout().
    const Model::Observation before = observeWindows();
    startBout();

    const QString status = F_Admin->L_Status->caption();
    // Only the end is compared: what stands before the two spaces may be anything, but the note
    // has to match in full.
    QVERIFY2(status.endsWith(QStringLiteral("  ") + note), qPrintable(status));
    if (goesOnIn == 0) {
        // A refusal has to come before anything is written: both windows still match the snapshot
        // and the current round is still 2. The return skips the checks below, which hold only for
        // a bout that goes on.
        QCOMPARE(differences(before, observeWindows()), QString());
        QCOMPARE(F_Admin->focusWidget()->objectName(), focus);
        QCOMPARE(F_Admin->shownRound(), 2);
        return;
    }
    QVERIFY(F_Tablo->isVisible());
    // Used once: begin mode again, its inputs reset.
    QVERIFY(F_Admin->RB_Begin_round->isChecked());
    // Were continue mode to stay selected, the next start would carry on a round instead of
    // beginning a bout. The inputs go back to main time at 0 and 0, and the seconds input is
    // disabled with the mode.
    QCOMPARE(F_Admin->CB_Proceed_round->currentText(), QStringLiteral("Осн. время"));
    QCOMPARE(F_Admin->E_Proceed_min->text(), QStringLiteral("0"));
    QCOMPARE(F_Admin->E_Proceed_sec->text(), QStringLiteral("0"));
    QVERIFY(!F_Admin->E_Proceed_sec->isEnabled());
    const int m = minutes.toInt(), sec = seconds.toInt();
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(goesOnIn));
    QCOMPARE(F_Admin->shownRound(), goesOnIn);
    // Preset after the round: 1,5 for round 2, none for 3 (kept), "0" for 4.
    const std::array<QString, 4> afterMin{"", "1", "7", "0"}, afterSec{"", "30", "7", "0"};
    const std::array<TShape *, 4> column4{F_Tablo->Shape_round_4_1, F_Tablo->Shape_round_4_2,
                                          F_Tablo->Shape_round_4_3, F_Tablo->Shape_round_4_4};
    const std::array<TShape *, 3> column3{F_Tablo->Shape_round_3_1, F_Tablo->Shape_round_3_2,
                                          F_Tablo->Shape_round_3_3};
    const std::array<TLabel *, 4> lines{F_Admin->L_Round_1, F_Admin->L_Round_2, F_Admin->L_Round_3,
                                        F_Admin->L_Round_4};
    const std::array<TCheckBox *, 4> boxes{F_Admin->ChBox_Round_1, F_Admin->ChBox_Round_2,
                                           F_Admin->ChBox_Round_3, F_Admin->ChBox_Round_4};
    for (int n = 1; n <= 4; ++n) {
        // For "1 доп. время" with "0" and "05", goesOnIn is 2: round 1 reads 0 and 0, round 2
        // reads 0 and 5 (the number, without the typed zero), round 3 keeps 7 and 7, and round 4
        // gets 0 and 0 from its code. The empty entries at index 0 are not used, as round 1 cannot
        // come after the chosen round.
        const QString wantMin = n < goesOnIn    ? "0"
                                : n == goesOnIn ? QString::number(m)
                                                : afterMin[size_t(n - 1)];
        const QString wantSec = n < goesOnIn    ? "0"
                                : n == goesOnIn ? QString::number(sec)
                                                : afterSec[size_t(n - 1)];
        QCOMPARE(minLabel(n)->caption(), wantMin);
        QCOMPARE(secLabel(n)->caption(), wantSec);
        // The rounds up to it switched on alike on both windows, those after it off.
        const bool lit = n <= goesOnIn;
        QCOMPARE(column4[size_t(n - 1)]->brushColor(), lit ? clWhite : BoardNavy);
        // The three-round column has no fourth cell, so reading column3 at n = 4 would run past
        // its end.
        if (n <= 3) QCOMPARE(column3[size_t(n - 1)]->brushColor(), lit ? clWhite : BoardNavy);
        QCOMPARE(lines[size_t(n - 1)]->fontColor(), lit ? clWhite : clGray);
        QCOMPARE(boxes[size_t(n - 1)]->isChecked(), lit);
    }
    // Red covers 00:10 down to 00:01. The rows at 00:05, 00:11 and 00:00 test the inside of the
    // range and the first white value on either side.
    const bool red = m == 0 && sec >= 1 && sec <= 10;
    for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time}) {
        QCOMPARE(clock->caption(), clockText(m, sec));
        QCOMPARE(clock->fontColor(), red ? SignalRed : clWhite);
    }
}

void TestBout::clearsEveryScoreOnce()
{
    // The pattern picks the score and penalty boxes of both sides by object name; the count makes
    // sure that a renamed box does not drop out of the test unnoticed.
    const auto boxes = F_Admin->findChildren<TCheckBox *>(QRegularExpression("^ChBox_(aka|siro)_"));
    QCOMPARE(boxes.size(), 12);
    // toggled is emitted only on a change, so every box has to be on beforehand for the start to
    // produce a signal from it.
    for (TCheckBox *b : boxes)
        b->setChecked(true);
    // Closed so that the last check of this test shows the start bringing the board up.
    F_Tablo->close();
    // A spy cannot be copied, so the vector holds pointers. They are attached after the ticking
    // above, which therefore does not count.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (TCheckBox *b : boxes)
        spies.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::toggled));
    startBout();
    for (size_t i = 0; i < spies.size(); ++i) {
        // No toggle would mean a box left ticked; more than one, a box switched back and forth on
        // the way.
        QCOMPARE(spies[i]->count(), 1); // each box's handler ran once
        QVERIFY(!boxes[int(i)]->isChecked());
    }
    for (TShape *s : F_Tablo->findChildren<TShape *>(QRegularExpression("^S_")))
        QCOMPARE(s->brushColor(), BoardNavy);
    // An unlit cell's word is dimmed by kind: grey for a waza-ari, dark red for a penalty.
    QCOMPARE(F_Tablo->L_siro_Vadza_ari_1->fontColor(), DimGray);
    QCOMPARE(F_Tablo->L_aka_Genten_3->fontColor(), DimRed);
    QVERIFY(F_Tablo->isVisible());
}

void TestBout::textsReachBothWindows()
{
    // The ampersand has to arrive in the caption as typed, neither doubled nor dropped.
    F_Admin->E_Name_turnir->setText(QStringLiteral("КУБОК & ПЕРВЕНСТВО"));
    F_Admin->E_Date_turnir->setText(QStringLiteral("1-2 мая, Уфа"));
    F_Admin->E_Litera->setText(QStringLiteral("Б"));
    F_Admin->E_siro_Lastname->setText(QStringLiteral("ПЕТРОВ"));
    F_Admin->E_siro_Region->setText(QStringLiteral("Самара"));
    F_Admin->E_aka_Lastname->setText(QStringLiteral("СИДОРОВ"));
    F_Admin->E_aka_Region->setText(QStringLiteral("Пермь"));
    // Before the first start the button is disabled; the start has to enable it along with the one
    // that closes the board.
    QVERIFY(!F_Admin->SB_Open_Tablo->isEnabled());
    startBout();
    QCOMPARE(F_Tablo->L_Name_turnir->caption(), QStringLiteral("КУБОК & ПЕРВЕНСТВО"));
    QCOMPARE(F_Tablo->L_Date_turnir->caption(), QStringLiteral("1-2 мая, Уфа"));
    QCOMPARE(F_Tablo->L_Litera->caption(), QStringLiteral("Б"));
    QCOMPARE(F_Tablo->L_Litera->fontColor(), SignalRed);
    QCOMPARE(F_Admin->L_Litera->caption(), QStringLiteral("Б"));
    for (auto [console, board, text] :
         {std::tuple{F_Admin->L_siro_Lastname, F_Tablo->L_siro_Lastname, "ПЕТРОВ"},
          std::tuple{F_Admin->L_siro_Region, F_Tablo->L_siro_Region, "Самара"},
          std::tuple{F_Admin->L_aka_Lastname, F_Tablo->L_aka_Lastname, "СИДОРОВ"},
          std::tuple{F_Admin->L_aka_Region, F_Tablo->L_aka_Region, "Пермь"}}) {
        // The tuples hold plain char literals, and the Cyrillic letters in them take two bytes
        // each, so they are decoded as UTF-8 before the comparison.
        QCOMPARE(console->caption(), QString::fromUtf8(text));
        QCOMPARE(board->caption(), QString::fromUtf8(text));
    }
    QVERIFY(F_Admin->SB_Open_Tablo->isEnabled());
    QVERIFY(F_Admin->SB_Close_Tablo->isEnabled());
}

void TestBout::showsAClosedBoard()
{
    startBout();
    QVERIFY(F_Tablo->isVisible());
    // Hidden through the console's own handler, so the second start has to bring back a board that
    // the operator closed.
    F_Admin->SB_Close_TabloClick(F_Admin->SB_Close_Tablo);
    QVERIFY(!F_Tablo->isVisible());
    startBout();
    QVERIFY(F_Tablo->isVisible());
}

// A bout begins at rest: a running clock stops, and the extra times of the bout before are
// switched off on both windows, their boxes unticked without running their switch (which
// would light extra time 1 again in round 2).
void TestBout::beginsAtRest()
{
    F_Admin->CB_kumite->click();
    setRound(2, QStringLiteral("0"), QStringLiteral("40"));
    F_Admin->ChBox_Round_2->setChecked(true);
    // Confirms that the light is on before the start; without it the check for an unlit cell
    // afterwards would prove nothing.
    QCOMPARE(F_Tablo->Shape_round_3_2->brushColor(), clWhite);
    // Sets the clock running in extra time 1, so that the start below meets a bout in progress.
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick();
    startBout();
    // Checked before the captions, as a timer still enabled could go on changing the time after
    // the start has set it.
    QVERIFY(!F_Admin->Timer_round->enabled());
    QVERIFY(!F_Admin->ChBox_Round_2->isChecked());
    for (TLabel *line : {F_Admin->L_Round_2, F_Admin->L_Min_2, F_Admin->L_Sec_2})
        QCOMPARE(line->fontColor(), clGray);
    QCOMPARE(F_Tablo->Shape_round_3_2->brushColor(), BoardNavy);
    QCOMPARE(F_Tablo->Shape_round_4_2->brushColor(), BoardNavy);
    for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time})
        QCOMPARE(clock->caption(), QStringLiteral("02:00"));
    // Started again, the main time counts from its preset.
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    // One tick takes the clock from 02:00 to 01:59, so it counts the main time and not what was
    // left of the 00:40 set for extra time 1.
    tick();
    QCOMPARE(F_Admin->L_Time->caption(), QStringLiteral("01:59"));
}

// An edit whose text is no code of its round is drawn with a red frame, and its tooltip
// lists the codes; a known code is drawn as any edit.
void TestBout::unknownCodeIsFramed_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("framed");
    const QStringList known{"3", "2", "1,5", "1"};
    // A number conversion would accept some of these, such as "01" or " 2", but codes are matched
    // as text. An empty input counts as unknown too, and all of these are framed in every round.
    const QStringList unknown{"1.5", "01", " 2", "2 ", "-1", "99999", ""};
    for (int round = 1; round <= 4; ++round) {
        for (const QString &code : known)
            QTest::addRow("round %d, \"%s\"", round, qPrintable(code)) << round << code << false;
        for (const QString &code : unknown)
            QTest::addRow("round %d, \"%s\"", round, qPrintable(code)) << round << code << true;
        // "0" is a code of the extra times only.
        QTest::addRow("round %d, \"0\"", round) << round << "0" << (round == 1);
    }
}

void TestBout::unknownCodeIsFramed()
{
    QFETCH(int, round);
    QFETCH(QString, code);
    QFETCH(bool, framed);
    // The third extra time is in use only with this box ticked, and the rows for round 4 test its
    // input.
    F_Admin->CB_time_4->setChecked(true);
    TEdit *edit = durationEdit(round);
    edit->setText(QStringLiteral("1.5"));
    edit->setText(code); // from a framed text, so the frame must also go
    const QImage img = grabWindow(edit);
    // The outermost pixels halfway along the left and top edges, so that the frame is hit and the
    // corners are avoided.
    const QColor left = img.pixelColor(0, img.height() / 2);
    const QColor top = img.pixelColor(img.width() / 2, 0);
    const auto red = [](const QColor &c) {
        // Thresholds instead of one exact shade. A white or grey border cannot pass, because its
        // three channels are equal and red has to be above 150 while green and blue are below 80.
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    QCOMPARE(red(left), framed);
    QCOMPARE(red(top), framed);
    const QString tip = edit->toolTip();
    // The list of codes is in the tooltip whether or not the text is framed. A no-break space
    // joins each code to its dash, so an ordinary space here would not match.
    QVERIFY2(tip.contains(QStringLiteral("1,5\u00A0— 01:30")), qPrintable(tip));
    // Of the known codes only "0" ends in a zero, so this text before a dash shows that the zero
    // code is listed, which it must be for the extra times alone.
    QCOMPARE(tip.contains(QStringLiteral("0\u00A0— ")), round > 1);
    // The text is quoted as typed, so an empty input appears as an empty pair of quotation marks.
    QCOMPARE(tip.contains(QStringLiteral("«%1» не распознан").arg(code)), framed);
}

// The bout runs with the old times; the status line names each round that kept its time.
void TestBout::boutStartSaysWhichRoundsKeptTheirTime_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("beginMode");
    QTest::addColumn<QString>("says");
    QTest::newRow("all known") << QStringList{"3", "2", "1", "0"} << true << "";
    QTest::newRow("extra time 1") << QStringList{"3", "1.5", "1", "0"} << true
                                  << "1 доп. время: код «1.5» не распознан, оставлено 01:27";
    QTest::newRow("main time and extra time 3")
        << QStringList{"", "2", "1", "99999"} << true
        << "Осн. время: код «» не распознан, оставлено 01:27; "
           "3 доп. время: код «99999» не распознан, оставлено 01:27";
    // The continue inputs are not filled in here, so the bout goes on in the main time at 00:00.
    // The codes of rounds 2 to 4 are still read, and the complaint about round 2 follows the note
    // on the continued bout.
    QTest::newRow("continue mode reads the codes after its round")
        << QStringList{"3", "1.5", "1", "0"} << false
        << "Поединок продолжен: Осн. время с 00:00; снова выбрано «начало поединка»; "
           "1 доп. время: код «1.5» не распознан, оставлено 01:27";
}

void TestBout::boutStartSaysWhichRoundsKeptTheirTime()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, beginMode);
    QFETCH(QString, says);
    F_Admin->CB_time_4->setChecked(true);
    for (int n = 1; n <= 4; ++n) {
        // No code gives 1:27, so a note that says 01:27 can only have taken it from these labels.
        minLabel(n)->setCaption(QStringLiteral("1"));
        secLabel(n)->setCaption(QStringLiteral("27"));
        durationEdit(n)->setText(codes[n - 1]);
    }
    F_Admin->RB_Proceed_round->setChecked(!beginMode);
    startBout();
    // With every code known there is no text to look for, so the whole history is searched for a
    // complaint instead.
    if (says.isEmpty()) {
        QVERIFY(!F_Admin->statusHistory().join(u'\n').contains(QStringLiteral("не распознан")));
        return;
    }
    // Among the latest notes (the first show of the board may add one of its own).
    const QStringList notes = F_Admin->statusHistory();
    QVERIFY2(std::any_of(notes.begin(), notes.end(),
                         [&](const QString &n) { return n.endsWith(QStringLiteral("  ") + says); }),
             qPrintable(notes.join(u'\n')));
    // Checks the label behind the message: the known code "2" sets the seconds of round 2 to 0,
    // while "1.5" leaves the planted 27.
    QCOMPARE(secLabel(2)->caption(), codes[1] == u"2" ? QStringLiteral("0") : QStringLiteral("27"));
}

// TestBout names no application class of its own, so the macro's main() makes a QApplication
// before the first window is set up.
SCOREBOARD_TEST_MAIN(TestBout)
#include "tst_bout.moc"
