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

// What differs between two dumps, one line each; empty when they agree.
QString differences(const Model::Observation &want, const Model::Observation &got)
{
    QString out;
    for (const auto &[key, value] : want) {
        const auto it = got.find(key);
        const std::string seen = it == got.end() ? "(none)" : it->second;
        if (seen != value)
            out += QStringLiteral("\n  %1: want \"%2\", got \"%3\"")
                       .arg(QString::fromStdString(key), QString::fromStdString(value),
                            QString::fromStdString(seen));
    }
    return out;
}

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

    const Step nothing = [] {};
    QTest::newRow("the first bout start")
        << nothing << Step([] { F_Admin->SB_Begin_Poedinok->click(); }) << "начало поединка A 000";
    QTest::newRow("a bout start in the middle of a bout") << Step([] {
        boutUnderWay();
        F_Admin->CB_kata->setChecked(true);
        F_Admin->E_kata->setText(QStringLiteral("HEIAN SHODAN"));
        F_Admin->CB_time_4->setChecked(true);
        F_Admin->E_Litera->setText(QStringLiteral("А"));
        F_Admin->UpDown_Number->setPosition(12);
    }) << Step([] { F_Admin->SB_Begin_Poedinok->click(); })
                                                          << "начало поединка А 012";
    QTest::newRow("a bout start in continue mode, the clock running") << Step([] {
        boutUnderWay();
        F_Admin->RB_Proceed_round->click();
        F_Admin->SB_Begin->click();
    }) << Step([] {
        F_Admin->SB_Begin_Poedinok->click();
        F_Admin->SB_Pause->click();
    }) << "начало поединка Б 007";
    QTest::newRow("Stop") << Step(boutUnderWay) << Step([] { F_Admin->SB_Stop->click(); })
                          << "остановка: Осн. время → 1 доп. время";
    QTest::newRow("Stop while the clock runs") << Step([] {
        boutUnderWay();
        F_Admin->SB_Begin->click();
    }) << Step([] { F_Admin->SB_Stop->click(); })
                                               << "остановка: Осн. время → 1 доп. время";
    QTest::newRow("a round's end") << Step([] {
        boutUnderWay();
        setRound(1, QStringLiteral("0"), QStringLiteral("2"));
        F_Admin->SB_Begin->click();
        tick();
        tick(); // 00:00 in red, the gong
    }) << Step(tick) << "окончание «Осн. время»";
    QTest::newRow("a score box ticked, the board hidden") << Step([] {
        boutUnderWay();
        F_Tablo->SpeedButton1->click();
    }) << Step([] { F_Admin->ChBox_siro_Genten_2->click(); })
                                                          << "отмечено «сиро: гэнтэн 2»";
    QTest::newRow("a penalty box unticked")
        << Step(boutUnderWay) << Step([] { F_Admin->ChBox_aka_chui->click(); })
        << "снято «ака: чуй»";
    QTest::newRow("the extra-time switch") << Step([] {
        boutUnderWay();
        F_Admin->SB_Stop->click();
    }) << Step([] { F_Admin->ChBox_Round_2->click(); })
                                           << "строка раунда «1 доп. время»";
    QTest::newRow("a correction into the last ten seconds") << Step([] {
        boutUnderWay();
        setRound(1, QStringLiteral("0"), QStringLiteral("15"));
        for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time})
            clock->setCaption(QStringLiteral("00:15"));
    }) << Step([] { F_Admin->correctTime(-10); }) << "поправка времени 00:15 → 00:05";
}

// Every observable of both windows, before the operation, after it, after F8 and after
// Shift+F8. Only the clock's running and the board's being shown are not put back.
void TestUndo::undoAndRedo()
{
    QFETCH(Step, prepare);
    QFETCH(Step, operation);
    QFETCH(QString, name);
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
    QCOMPARE(status(), QStringLiteral("Повторено: ") + name);
    QCoreApplication::processEvents();
    diff = differences(after, observeWindows());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(handlersRun, 0);
}

void TestUndo::refusedWhileTheClockRuns_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo (F8)") << false;
    QTest::newRow("redo (Shift+F8)") << true;
}

void TestUndo::refusedWhileTheClockRuns()
{
    QFETCH(bool, redo);
    boutUnderWay();
    F_Admin->ChBox_aka_vadza_ari_2->click();
    F_Admin->undo(); // something to do again
    F_Admin->ChBox_aka_vadza_ari_2->click();
    F_Admin->SB_Begin->click();
    const Model::Observation running = observeWindows();
    redo ? F_Admin->redo() : F_Admin->undo();
    QCOMPARE(status(),
             QStringLiteral(
                 "Часы идут: сначала поставьте их на паузу (F6), чтобы отменить или повторить"));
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
    QCOMPARE(status(), QStringLiteral("Повторено: отмечено «ака: гэнтэн 1»"));
    F_Admin->ChBox_siro_chui->click();
    const Model::Observation latest = observeWindows();
    F_Admin->redo();
    QCOMPARE(status(), QStringLiteral("Повторять нечего"));
    QCOMPARE(differences(latest, observeWindows()), QString());
}

// The clock ran between the operation and F8: time that ran is never put back. A correction
// is taken back as its difference from what the clock shows now; any other operation is
// refused, the history as it was.
void TestUndo::afterTheClockRan_data()
{
    QTest::addColumn<Step>("operation");
    QTest::addColumn<QStringList>("steps"); // "undo" or "redo", in turn
    QTest::addColumn<QStringList>("notes"); // the status line after each
    QTest::addColumn<QString>("time");      // the clock at the end
    const QString refused = QStringLiteral(
        "Не отменено: «%1»: с тех пор часы шли. Поправьте время клавишами Ctrl+↑ / Ctrl+↓");
    // From 01:55, 6 s run after the operation.
    QTest::newRow("two corrections, then the bout start refused")
        << Step([] {
               F_Admin->correctTime(1);
               F_Admin->correctTime(1);
           })
        << QStringList{"undo", "undo", "undo"}
        << QStringList{"Отменено: поправка времени 01:56 → 01:57",
                       "Отменено: поправка времени 01:55 → 01:56",
                       refused.arg("отмечено «сиро: вадза-ари 1»")}
        << "01:49";
    QTest::newRow("a score box") << Step([] { F_Admin->ChBox_aka_vadza_ari_2->click(); })
                                 << QStringList{"undo"}
                                 << QStringList{refused.arg("отмечено «ака: вадза-ари 2»")}
                                 << "01:49";
    QTest::newRow("redo refused") << Step([] {
        F_Admin->ChBox_aka_vadza_ari_2->click();
        F_Admin->undo();
    }) << QStringList{"redo"}
                                  << QStringList{"Не повторено: «отмечено «ака: вадза-ари 2»»: с "
                                                 "тех пор часы шли. Поправьте время клавишами "
                                                 "Ctrl+↑ / Ctrl+↓"}
                                  << "01:49";
    QTest::newRow("a correction redone from the time now") << Step([] {
        F_Admin->correctTime(10);
        F_Admin->undo();
    }) << QStringList{"redo"} << QStringList{"Повторено: поправка времени 01:55 → 02:05"}
                                                           << "01:59";
}

void TestUndo::afterTheClockRan()
{
    QFETCH(Step, operation);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, notes);
    QFETCH(QString, time);
    boutUnderWay(); // 01:55, paused
    operation();
    F_Admin->SB_Begin->click();
    for (int i = 0; i < 6; ++i)
        tick();
    F_Admin->SB_Pause->click();
    for (int i = 0; i < steps.size(); ++i) {
        const Model::Observation before = observeWindows();
        steps[i] == u"undo" ? F_Admin->undo() : F_Admin->redo();
        QCOMPARE(status(), notes[i]);
        if (notes[i].startsWith(u"Не ")) QCOMPARE(differences(before, observeWindows()), QString());
    }
    QCOMPARE(F_Admin->L_Time->caption(), time);
    QCOMPARE(F_Tablo->L_Time->caption(), time);
}

// F8 takes back the bout start and the continue step as one operation.
void TestUndo::continuedBoutTakenBackWhole()
{
    boutUnderWay();
    const Model::Observation before = observeWindows();
    F_Admin->RB_Proceed_round->click();
    F_Admin->CB_Proceed_round->setCurrentIndex(2);
    F_Admin->E_Proceed_min->setText(QStringLiteral("0"));
    F_Admin->E_Proceed_sec->setText(QStringLiteral("07"));
    F_Admin->SB_Begin_Poedinok->click();
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("3"));
    QCOMPARE(F_Tablo->L_Time->caption(), QStringLiteral("00:07"));
    const Model::Observation continued = observeWindows();
    F_Admin->undo();
    QCOMPARE(status(), QStringLiteral("Отменено: начало поединка Б 007"));
    Model::Observation undone = before;
    // The continue inputs the operator typed are no part of the bout.
    for (const auto &[name, value] : continued) {
        if (name.find("Proceed") != std::string::npos || name.find("RB_") != std::string::npos)
            undone[name] = value;
    }
    QCOMPARE(differences(undone, observeWindows()), QString());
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
