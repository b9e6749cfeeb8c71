// Taking back and doing again: undo (F8) puts back everything an operation wrote on both
// windows and nothing else, without running a handler; redo (Shift+F8) does it again.
// Called as the keys call them; the keys themselves are tst_hotkeys'.
#include "consolefixture.h"
#include "tcombobox.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"
#include "tupdown.h"
#include "windowdump.h"

#include <QApplication>
#include <QtTest>
#include <functional>

namespace {

using Step = std::function<void()>;

QString status()
{
    // Past the time stamp.
    return F_Admin->L_Status->caption().section(QStringLiteral("  "), 1);
}

// A bout under way: bout Б 007, two scores, the main time at 01:55, the clock stopped.
void boutUnderWay()
{
    F_Admin->CB_kumite->setChecked(true);
    F_Admin->E_Litera->setText(QStringLiteral("Б"));
    F_Admin->UpDown_Number->setPosition(7);
    F_Admin->E_siro_Lastname->setText(QStringLiteral("ИВАНОВ"));
    F_Admin->E_aka_Lastname->setText(QStringLiteral("ПЕТРОВ"));
    F_Admin->Time_Round_2->setText(QStringLiteral("1,5"));
    F_Admin->SB_Begin_Poedinok->click();
    F_Admin->ChBox_aka_chui->click();
    F_Admin->ChBox_siro_vadza_ari_1->click();
    F_Admin->SB_Begin->click();
    for (int i = 0; i < 5; ++i)
        ConsoleFixture::tick();
    F_Admin->SB_Pause->click();
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestUndo : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenNotes(); }
    void init();
    void cleanup() { tearDownWindows(); }

    void undoAndRedo_data();
    void undoAndRedo();
    void refusedWhileTheClockRuns_data();
    void refusedWhileTheClockRuns();
    void depthAndOrder();
    void afterTheClockRan_data();
    void afterTheClockRan();
    void continuedBoutTakenBackWhole();
    void boardBuiltAtFirstUse_data();
    void boardBuiltAtFirstUse();
};

void TestUndo::init()
{
    setUpWindows();
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    F_Admin->show();
}

void TestUndo::undoAndRedo_data()
{
    QTest::addColumn<Step>("prepare");
    QTest::addColumn<Step>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("redone"); // where the name as done again differs

    const Step nothing = [] {};
    QTest::newRow("the first bout start")
        << nothing << Step([] { F_Admin->SB_Begin_Poedinok->click(); }) << "начало поединка A 000"
        << "";
    QTest::newRow("a bout start in the middle of a bout") << Step([] {
        boutUnderWay();
        F_Admin->CB_kata->setChecked(true);
        F_Admin->E_kata->setText(QStringLiteral("HEIAN SHODAN"));
        F_Admin->CB_time_4->setChecked(true);
        F_Admin->E_Litera->setText(QStringLiteral("А"));
        F_Admin->UpDown_Number->setPosition(12);
    }) << Step([] { F_Admin->SB_Begin_Poedinok->click(); })
                                                          << "начало поединка А 012"
                                                          << "";
    QTest::newRow("a bout start in continue mode, the clock running") << Step([] {
        boutUnderWay();
        F_Admin->RB_Proceed_round->click();
        F_Admin->SB_Begin->click();
    }) << Step([] { F_Admin->SB_Begin_Poedinok->click(); }) << "начало поединка Б 007"
                                                                      << "";
    QTest::newRow("Stop") << Step(boutUnderWay) << Step([] { F_Admin->SB_Stop->click(); })
                          << "досрочное окончание «Осн. время»"
                          << "";
    QTest::newRow("Stop while the clock runs") << Step([] {
        boutUnderWay();
        F_Admin->SB_Begin->click();
    }) << Step([] { F_Admin->SB_Stop->click(); })
                                               << "досрочное окончание «Осн. время»"
                                               << "";
    QTest::newRow("a round's end") << Step([] {
        boutUnderWay();
        setRound(1, QStringLiteral("0"), QStringLiteral("2"));
        F_Admin->SB_Begin->click();
        tick();
        tick(); // 00:00 in red, the gong
    }) << Step(tick) << "окончание «Осн. время»"
                                   << "";
    QTest::newRow("a score box ticked, the board hidden") << Step([] {
        boutUnderWay();
        F_Tablo->SpeedButton1->click();
    }) << Step([] { F_Admin->ChBox_siro_Genten_2->click(); })
                                                          << "отметка «сиро, гэнтэн 2»"
                                                          << "";
    QTest::newRow("a penalty box unticked")
        << Step(boutUnderWay) << Step([] { F_Admin->ChBox_aka_chui->click(); })
        << "снятие отметки «ака, чуй»"
        << "";
    QTest::newRow("the extra-time switch") << Step([] {
        boutUnderWay();
        F_Admin->SB_Stop->click();
    }) << Step([] { F_Admin->ChBox_Round_2->click(); })
                                           << "включение «1 доп. время»"
                                           << "";
    // Start after the stop switches extra time 1 on, as its box does.
    QTest::newRow("the switch that Start makes") << Step([] {
        boutUnderWay();
        F_Admin->SB_Stop->click();
    }) << Step([] {
        F_Admin->SB_Begin->click();
        F_Admin->SB_Pause->click();
    }) << "включение «1 доп. время»"
                                                 << "";
    QTest::newRow("a correction into the last ten seconds") << Step([] {
        boutUnderWay();
        setRound(1, QStringLiteral("0"), QStringLiteral("15"));
        for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time})
            clock->setCaption(QStringLiteral("00:15"));
    }) << Step([] { F_Admin->correctTime(-10); }) << "поправка времени 00:05 → 00:15"
                                                            << "поправка времени 00:15 → 00:05";
}

// Every observable of both windows, before the operation, after it, after F8 and after
// Shift+F8. Only the clock's running and the board's being shown are not put back.
void TestUndo::undoAndRedo()
{
    QFETCH(Step, prepare);
    QFETCH(Step, operation);
    QFETCH(QString, name);
    QFETCH(QString, redone);
    prepare();
    QCoreApplication::processEvents();
    const Model::Observation before = observeWindows();
    operation();
    QCoreApplication::processEvents();
    const Model::Observation after = observeWindows();
    QVERIFY2(!differences(before, after).isEmpty(), "the operation changed nothing");

    int handlersRun = 0;
    for (QAbstractButton *box : F_Admin->findChildren<QAbstractButton *>())
        connect(box, &QAbstractButton::toggled, this, [&handlersRun] { ++handlersRun; });

    F_Admin->undo();
    QCOMPARE(status(), QStringLiteral("Отменено: ") + name);
    Model::Observation undone = before;
    for (const char *untouched : {"F_Admin.Timer_round.enabled", "F_Tablo.window.visible"})
        undone[untouched] = after.at(untouched);
    QCoreApplication::processEvents();
    QString diff = differences(undone, observeWindows());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QVERIFY(!F_Admin->Timer_round->enabled());

    F_Admin->redo();
    QCOMPARE(status(), QStringLiteral("Повторено: ") + (redone.isEmpty() ? name : redone));
    QCoreApplication::processEvents();
    diff = differences(after, observeWindows());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(handlersRun, 0);
}

// Refused while the clock runs; a score box, which its own click sets right at once, is
// named with what to do.
void TestUndo::refusedWhileTheClockRuns_data()
{
    QTest::addColumn<bool>("redo");
    QTest::addColumn<Step>("operation");
    QTest::addColumn<QString>("note");
    const QString paused =
        QStringLiteral("Часы идут: F8 и Shift+F8 действуют только на паузе (F6). ");
    QTest::newRow("undo (F8) of a tick")
        << false << Step([] { F_Admin->ChBox_aka_vadza_ari_2->click(); })
        << paused + "Отметку «ака, вадза-ари 2» можно снять и сейчас";
    QTest::newRow("undo (F8) of an untick")
        << false << Step([] { F_Admin->ChBox_aka_chui->click(); })
        << paused + "Отметку «ака, чуй» можно поставить и сейчас";
    QTest::newRow("redo (Shift+F8) of a tick") << true << Step([] {
        F_Admin->ChBox_aka_vadza_ari_2->click();
        F_Admin->undo();
    }) << paused + "Отметку «ака, вадза-ари 2» можно поставить и сейчас";
    QTest::newRow("undo (F8) of a correction")
        << false << Step([] { F_Admin->correctTime(1); })
        << "Часы идут: сначала поставьте их на паузу (F6), чтобы отменить или повторить";
}

void TestUndo::refusedWhileTheClockRuns()
{
    QFETCH(bool, redo);
    QFETCH(Step, operation);
    QFETCH(QString, note);
    boutUnderWay();
    operation();
    F_Admin->SB_Begin->click();
    const Model::Observation running = observeWindows();
    redo ? F_Admin->redo() : F_Admin->undo();
    QCOMPARE(status(), note);
    const QString diff = differences(running, observeWindows());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// At least the last 50 operations, newest first; a new operation leaves nothing to redo.
void TestUndo::depthAndOrder()
{
    F_Admin->undo();
    QCOMPARE(status(), QStringLiteral("Отменять нечего"));
    startBout();
    const Model::Observation started = observeWindows();
    for (int i = 0; i < 60; ++i)
        F_Admin->ChBox_aka_Genten_1->click();
    for (int i = 60; i > 0; --i) {
        F_Admin->undo();
        QCOMPARE(F_Admin->ChBox_aka_Genten_1->isChecked(), i % 2 == 0);
    }
    QCOMPARE(differences(started, observeWindows()), QString());
    F_Admin->undo();
    QCOMPARE(status(), QStringLiteral("Отменено: начало поединка A 000"));
    QCOMPARE(F_Admin->L_Number->caption(), QStringLiteral("000"));
    QVERIFY(!F_Admin->SB_Open_Tablo->isEnabled());

    F_Admin->redo();
    F_Admin->redo();
    QCOMPARE(status(), QStringLiteral("Повторено: отметка «ака, гэнтэн 1»"));
    F_Admin->ChBox_siro_chui->click();
    const Model::Observation latest = observeWindows();
    F_Admin->redo();
    QCOMPARE(status(), QStringLiteral("Повторять нечего"));
    QCOMPARE(differences(latest, observeWindows()), QString());
}

// The clock ran between the operation and F8: time that ran is never put back. A score
// box is taken back all the same, the clock as it stands; a correction as its difference
// from what the clock shows now, and no seconds back to a round that has run out since;
// any other operation is refused, the history as it was, and the note says what to do.
void TestUndo::afterTheClockRan_data()
{
    QTest::addColumn<Step>("operation");
    QTest::addColumn<int>("ticks");         // then run, and paused
    QTest::addColumn<QStringList>("steps"); // "undo" or "redo", in turn
    QTest::addColumn<QStringList>("notes"); // the status line after each
    QTest::addColumn<QString>("time");      // the clock at the end
    const QString refused =
        QStringLiteral("Не отменено: %1\u00A0— с тех пор часы шли. Вместо этого "
                       "поправьте время клавишами Ctrl+↑ / Ctrl+↓");
    // From 01:55, 6 s run after the operation.
    QTest::newRow("two corrections, two score boxes, then the bout start refused")
        << Step([] {
               F_Admin->correctTime(1);
               F_Admin->correctTime(1);
           })
        << 6 << QStringList{"undo", "undo", "undo", "undo", "undo"}
        << QStringList{"Отменено: поправка времени 01:51 → 01:50",
                       "Отменено: поправка времени 01:50 → 01:49",
                       "Отменено: отметка «сиро, вадза-ари 1»", "Отменено: отметка «ака, чуй»",
                       refused.arg("начало поединка Б 007")}
        << "01:49";
    QTest::newRow("a score box, undone and redone")
        << Step([] { F_Admin->ChBox_aka_vadza_ari_2->click(); }) << 6 << QStringList{"undo", "redo"}
        << QStringList{"Отменено: отметка «ака, вадза-ари 2»",
                       "Повторено: отметка «ака, вадза-ари 2»"}
        << "01:49";
    QTest::newRow("a score box undone before, redone") << Step([] {
        F_Admin->ChBox_aka_vadza_ari_2->click();
        F_Admin->undo();
    }) << 6 << QStringList{"redo"} << QStringList{"Повторено: отметка «ака, вадза-ари 2»"}
                                                       << "01:49";
    QTest::newRow("a bout start refused")
        << Step([] { F_Admin->SB_Begin_Poedinok->click(); }) << 6 << QStringList{"undo"}
        << QStringList{refused.arg("начало поединка Б 007")} << "01:54";
    QTest::newRow("an early end refused")
        << Step([] { F_Admin->SB_Stop->click(); }) << 6 << QStringList{"undo", "undo"}
        << QStringList{refused.arg("включение «1 доп. время»"),
                       refused.arg("включение «1 доп. время»")}
        << "01:24";
    QTest::newRow("a correction redone from the time now") << Step([] {
        F_Admin->correctTime(10);
        F_Admin->undo();
    }) << 6 << QStringList{"redo"} << QStringList{"Повторено: поправка времени 01:49 → 01:59"}
                                                           << "01:59";
    // Two seconds off at 00:08, then the round runs out: no seconds go back to it.
    QTest::newRow("corrections of a round that ran out since")
        << Step([] {
               setRound(1, QStringLiteral("0"), QStringLiteral("8"));
               F_Admin->correctTime(-1);
               F_Admin->correctTime(-1);
           })
        << 7 << QStringList{"undo", "undo", "undo", "undo", "redo"}
        << QStringList{"Отменено: окончание «Осн. время»",
                       "Отменено: поправка времени раунда «Осн. время»; раунд с тех пор истёк, "
                       "и его время остаётся 00:00",
                       "Отменено: поправка времени раунда «Осн. время»; раунд с тех пор истёк, "
                       "и его время остаётся 00:00",
                       "Отменено: отметка «сиро, вадза-ари 1»",
                       "Повторено: отметка «сиро, вадза-ари 1»"}
        << "00:00";
}

void TestUndo::afterTheClockRan()
{
    QFETCH(Step, operation);
    QFETCH(int, ticks);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, notes);
    QFETCH(QString, time);
    boutUnderWay(); // 01:55, paused
    operation();
    F_Admin->SB_Begin->click();
    for (int i = 0; i < ticks; ++i)
        tick();
    F_Admin->SB_Pause->click();
    for (int i = 0; i < steps.size(); ++i) {
        const Model::Observation before = observeWindows();
        const QString shown = F_Admin->L_Time->caption();
        steps[i] == u"undo" ? F_Admin->undo() : F_Admin->redo();
        QCOMPARE(status(), notes[i]);
        if (notes[i].startsWith(u"Не ")) QCOMPARE(differences(before, observeWindows()), QString());
        // Only a correction moves the clock.
        if (!notes[i].contains(QStringLiteral("поправка времени ")))
            QCOMPARE(F_Admin->L_Time->caption(), shown);
    }
    QCOMPARE(F_Tablo->L_Time->caption(), time);
}

// F8 takes back the bout start, the continue step and the return to begin mode as one
// operation: continue mode comes back with what was typed.
void TestUndo::continuedBoutTakenBackWhole()
{
    boutUnderWay();
    F_Admin->RB_Proceed_round->click();
    F_Admin->CB_Proceed_round->setCurrentIndex(2);
    F_Admin->E_Proceed_min->setText(QStringLiteral("0"));
    F_Admin->E_Proceed_sec->setText(QStringLiteral("07"));
    const Model::Observation before = observeWindows();
    F_Admin->SB_Begin_Poedinok->click();
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("3"));
    QCOMPARE(F_Tablo->L_Time->caption(), QStringLiteral("00:07"));
    QVERIFY(F_Admin->RB_Begin_round->isChecked());
    const Model::Observation continued = observeWindows();
    F_Admin->undo();
    QCOMPARE(status(), QStringLiteral("Отменено: начало поединка Б 007"));
    QCOMPARE(differences(before, observeWindows()), QString());
    QVERIFY(F_Admin->RB_Proceed_round->isChecked());
    QCOMPARE(F_Admin->shownRound(), 1);
    F_Admin->redo();
    QCOMPARE(differences(continued, observeWindows()), QString());
    QCOMPARE(F_Admin->shownRound(), 3);
}

void TestUndo::boardBuiltAtFirstUse_data()
{
    QTest::addColumn<Step>("operations");
    QTest::newRow("a bout under way") << Step(boutUnderWay);
    QTest::newRow("undo before anything, then a bout start") << Step([] {
        F_Admin->undo();
        F_Admin->SB_Begin_Poedinok->click();
    });
    QTest::newRow("a bout under way, two operations undone, one redone") << Step([] {
        boutUnderWay();
        F_Admin->undo();
        F_Admin->undo();
        F_Admin->redo();
    });
    QTest::newRow("a score box before the first bout start, undone") << Step([] {
        F_Admin->ChBox_aka_chui->click();
        F_Admin->undo();
    });
}

// The program builds the hidden board after the console's first frame, or before at its
// first use: whatever the operator does first leaves both windows, the status line and the
// history as they are with the board built at once.
void TestUndo::boardBuiltAtFirstUse()
{
    QFETCH(Step, operations);
    const auto run = [&](TF_Admin::BoardBuild build, bool *builtBefore) {
        tearDownWindows();
        adopt(std::make_unique<TF_Admin>(nullptr, build));
        *builtBefore = F_Admin->hasBoard() || F_Tablo;
        F_Admin->whenBoardBuilt([](TF_Tablo *board) {
            board->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
        });
        F_Admin->show();
        operations();
        // The history after them: the last operation taken back and done again.
        const QString told = status();
        F_Admin->undo();
        const QString undone = status();
        F_Admin->redo();
        return std::pair{observeWindows(), told + u'|' + undone + u'|' + status()};
    };
    bool builtBefore = true;
    const auto later = run(TF_Admin::BoardBuild::Later, &builtBefore);
    QVERIFY2(!builtBefore, "the board waits for its first use");
    const auto atOnce = run(TF_Admin::BoardBuild::Now, &builtBefore);
    QVERIFY(builtBefore);
    QCOMPARE(later.second, atOnce.second);
    const QString differ = differences(atOnce.first, later.first);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

SCOREBOARD_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
