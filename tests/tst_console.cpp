/*
 * Drives the operator's console window through Qt Test with clicks, keys, pasted text and resizes,
 * then checks widget state, signal counts, geometry and the pixels drawn. A new console is built
 * before every data row and destroyed after it, so a row can change modes and fields without
 * putting anything back. Helpers and tests reach the window through the global F_Admin, which
 * therefore has to name a live console whenever they run. Rectangles travel between three
 * coordinate systems, the widget's own, its parent's and the window's, and each helper says which
 * one it returns.
 */
#include "U_Admin.h"
#include "consolefixture.h"
#include "tbitbtn.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "testmain.h"
#include "tevents.h"
#include "tlabel.h"
#include "tpanel.h"
#include "tspeedbutton.h"
#include "tupdown.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Both the object name and the type T have to match, so a widget of another class under the right
// name counts as missing. qFatal ends the whole run, which is why callers use the result without a
// null check.
template <typename T = QWidget> T *find(const QString &name)
{
    T *w = F_Admin->findChild<T *>(name);
    if (!w) qFatal("No console object %s", qPrintable(name));
    return w;
}

// The console as drawn, in window coordinates.
QImage screen()
{
    // Widget rectangles index this image directly, which holds at a device pixel ratio of 1, where
    // one logical unit is one pixel.
    return F_Admin->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// mapTo() needs F_Admin to be an ancestor of w; find() supplies only such widgets.
QRect onScreen(const QWidget *w)
{
    return QRect(w->mapTo(F_Admin, QPoint(0, 0)), w->size());
}

// QRect's right() and bottom() are the last column and row inside it, so the inclusive loops visit
// exactly width times height pixels, and none for an empty rectangle. The rectangle has to lie
// within the image. Only the low 24 bits are compared, which leaves alpha out of the match.
int pixelsOf(const QImage &img, const QRect &r, QRgb color)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

// The box or circle of a check box or radio button, in its parent's coordinates.
QRect indicator(const QAbstractButton *box)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    // Whatever is not a QCheckBox is measured as a radio button, so only those two kinds may be
    // passed. The style answers in the box's own coordinates; adding pos() turns that into the
    // parent's.
    const auto element = qobject_cast<const QCheckBox *>(box) ? QStyle::SE_CheckBoxIndicator
                                                              : QStyle::SE_RadioButtonIndicator;
    return box->style()->subElementRect(element, &opt, box).translated(box->pos());
}

const QRgb kGray = qRgb(128, 128, 128);
// As -1, kBefore makes gap + 1 pick word 0 as the right-hand neighbour. kAfter has only to exceed
// the index of a caption's last word, because larger gaps are clamped to it.
constexpr int kBefore = -1;
constexpr int kAfter = 99;

// Typed key by key, each with its text, as a keyboard layout would deliver it.
void type(QWidget *w, const QString &text)
{
    // The key code plays no part in what is entered: the edit inserts the text the event carries,
    // so Cyrillic and Latin letters go the same way.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here. A slot ending in _data is
// not a test: it fills the table for the slot with the same name without the suffix, so the two
// have to be renamed together.
class TestConsole : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Runs after every row, failed ones included. In windowsClearTheirNames() the pointer is
    // already empty by now, and resetting it again does nothing.
    void cleanup() { m_console.reset(); }

    void startsUntouchedByHandlers();
    void modeCascade_data();
    void modeCascade();
    void thirdExtraTime();
    void beginAndContinue();
    void editInput_data();
    void editInput();
    void numberSpinner_data();
    void numberSpinner();
    void numberReset();
    void eventRules();
    void coveringPanels_data();
    void coveringPanels();
    void coveredEditsKeepTabOrder_data();
    void coveredEditsKeepTabOrder();
    void boxesShowAndTakeTheirLabels_data();
    void boxesShowAndTakeTheirLabels();
    void controlsStandInCaptionGaps_data();
    void controlsStandInCaptionGaps();
    void resizeGrowsOnlyAlignedPanels();
    void buttonPictures_data();
    void buttonPictures();
    void windowsClearTheirNames();

private:
    // A click flips the mode instead of selecting one, so this reaches kumite only from the kata
    // mode a new console starts in. A second call would switch back.
    void switchToKumite() { F_Admin->CB_kumite->click(); }

    // The sole owner of the console; F_Admin is a plain pointer to the same window.
    std::unique_ptr<TF_Admin> m_console;
};

void TestConsole::init()
{
    m_console = ConsoleFixture::consoleWindows();
    // The tests grab pixels, send mouse events and move focus, so the window has to be on screen
    // before any of them starts. If the wait fails here, Qt Test does not run the test body for
    // that row.
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

// A handler run while the window is built would leave its traces in these. The two bout
// letters look alike but are not the same: Latin in the edit, Cyrillic in the caption.
void TestConsole::startsUntouchedByHandlers()
{
    QVERIFY(F_Admin->CB_kata->isChecked());
    QVERIFY(!F_Admin->CB_kumite->isChecked());
    // The panel named after a mode is a cover lying over that mode's fields. In kata mode
    // Panel_kata is therefore the hidden one and Panel_kumite the visible one.
    QVERIFY(F_Admin->Panel_kata->isHidden());
    QVERIFY(!F_Admin->Panel_kumite->isHidden());
    QVERIFY(F_Admin->RB_Begin_round->isChecked());
    // Seconds as the round lines write them: "0", not "00".
    QCOMPARE(F_Admin->E_Proceed_sec->text(), QStringLiteral("0"));
    for (TLabel *seconds : {F_Admin->L_Sec_1, F_Admin->L_Sec_2, F_Admin->L_Sec_3, F_Admin->L_Sec_4})
        QCOMPARE(seconds->caption(), QStringLiteral("0"));
    QVERIFY(!F_Admin->E_Proceed_sec->isEnabled());
    QVERIFY(!F_Admin->Time_Round_4->isEnabled());
    QCOMPARE(F_Admin->E_Number->text(), QStringLiteral("0"));
    QCOMPARE(F_Admin->E_Litera->text(), QStringLiteral("A"));
    QCOMPARE(F_Admin->L_Litera->caption(), QStringLiteral("А"));
}

void TestConsole::modeCascade_data()
{
    QTest::addColumn<bool>("fromKumite");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("how"); // where the operator hits the box

    QTest::newRow("kata mode, kata box") << false << "CB_kata"
                                         << "box";
    QTest::newRow("kata mode, kumite box") << false << "CB_kumite"
                                           << "label";
    QTest::newRow("kumite mode, kata box") << true << "CB_kata"
                                           << "space";
    QTest::newRow("kumite mode, kumite box") << true << "CB_kumite"
                                             << "box";
}

void TestConsole::modeCascade()
{
    QFETCH(bool, fromKumite);
    QFETCH(QString, clicked);
    QFETCH(QString, how);

    if (fromKumite) switchToKumite();
    // The spies are attached after switchToKumite(), so the toggles of the preparation are not
    // counted.
    QSignalSpy kataRuns(F_Admin->CB_kata, &QAbstractButton::toggled);
    QSignalSpy kumiteRuns(F_Admin->CB_kumite, &QAbstractButton::toggled);

    auto *box = find<TCheckBox>(clicked);
    // Three ways to hit the box: the space key, the middle of the indicator, or a point 2 pixels
    // from the right edge, where the label's text lies. indicator() answers in the parent's
    // coordinates while mouseClick() wants the box's own, hence the subtraction of pos().
    if (how == "space")
        QTest::keyClick(box, Qt::Key_Space);
    else
        QTest::mouseClick(box, Qt::LeftButton, {},
                          how == "box" ? indicator(box).center() - box->pos()
                                       : QPoint(box->width() - 2, box->height() / 2));

    // The expected mode does not depend on which box was clicked: clicking the ticked box unticks
    // it and ticks the other, so either click flips the mode.
    const bool kumite = !fromKumite;
    QCOMPARE(F_Admin->CB_kumite->isChecked(), kumite);
    QCOMPARE(F_Admin->CB_kata->isChecked(), !kumite);
    QCOMPARE(F_Admin->Panel_kata->isHidden(), !kumite);
    QCOMPARE(F_Admin->Panel_kumite->isHidden(), kumite);
    // One run of each box's handler: the clicked one, and the other nested inside it.
    QCOMPARE(kataRuns.count(), 1);
    QCOMPARE(kumiteRuns.count(), 1);
}

// Unticking CB_time_4 disables the field and discards its value: the text goes from 0 to 1,5 and
// back to 0. Ticking it again enables the field without bringing 1,5 back.
void TestConsole::thirdExtraTime()
{
    switchToKumite();
    QSignalSpy runs(F_Admin->CB_time_4, &QAbstractButton::toggled);

    QTest::mouseClick(F_Admin->CB_time_4, Qt::LeftButton);
    QVERIFY(F_Admin->Time_Round_4->isEnabled());
    // Selected first so that the typed text replaces the 0 instead of being added to it.
    F_Admin->Time_Round_4->selectAll();
    type(F_Admin->Time_Round_4, QStringLiteral("1,5"));

    QTest::mouseClick(F_Admin->CB_time_4, Qt::LeftButton);
    QVERIFY(!F_Admin->Time_Round_4->isEnabled());
    QCOMPARE(F_Admin->Time_Round_4->text(), QStringLiteral("0"));

    // Set from code: the handler runs all the same, and only on a real change.
    F_Admin->CB_time_4->setChecked(true);
    QVERIFY(F_Admin->Time_Round_4->isEnabled());
    QCOMPARE(F_Admin->Time_Round_4->text(), QStringLiteral("0"));
    F_Admin->CB_time_4->setChecked(true);
    // The three runs are the click on, the click off and the first setChecked(true). The second
    // setChecked(true) changes nothing and so emits nothing.
    QCOMPARE(runs.count(), 3);
}

void TestConsole::beginAndContinue()
{
    switchToKumite();
    TComboBox *round = F_Admin->CB_Proceed_round;
    TEdit *min = F_Admin->E_Proceed_min;
    TEdit *sec = F_Admin->E_Proceed_sec;

    // The selected button again: nothing runs.
    QSignalSpy beginRuns(F_Admin->RB_Begin_round, &QAbstractButton::toggled);
    // A selected radio button stays selected when clicked, so toggled() is not emitted and no
    // handler can run.
    QTest::mouseClick(F_Admin->RB_Begin_round, Qt::LeftButton);
    QCOMPARE(beginRuns.count(), 0);
    QVERIFY(!sec->isEnabled());

    QTest::mouseClick(F_Admin->RB_Proceed_round, Qt::LeftButton);
    QVERIFY(round->isEnabled() && min->isEnabled() && sec->isEnabled());
    QCOMPARE(round->currentText(), QStringLiteral("Осн. время"));
    QCOMPARE(min->text(), QStringLiteral("0"));
    QCOMPARE(sec->text(), QStringLiteral("0"));

    // All three fields are moved off their starting values first; otherwise the checks after the
    // return would pass even if nothing had been reset.
    round->setCurrentIndex(2);
    min->setText(QStringLiteral("1"));
    sec->setText(QStringLiteral("30"));
    QTest::mouseClick(F_Admin->RB_Begin_round, Qt::LeftButton);
    QVERIFY(!round->isEnabled() && !min->isEnabled() && !sec->isEnabled());
    QCOMPARE(round->currentIndex(), 0);
    QCOMPARE(round->currentText(), QStringLiteral("Осн. время"));
    QCOMPARE(min->text(), QStringLiteral("0"));
    QCOMPARE(sec->text(), QStringLiteral("0"));

    // Text typed into the field leaves item 0 selected; the return still shows item 0.
    QTest::mouseClick(F_Admin->RB_Proceed_round, Qt::LeftButton);
    round->setEditText(QStringLiteral("4 доп. время"));
    QTest::mouseClick(F_Admin->RB_Begin_round, Qt::LeftButton);
    // The index is 0 both before and after the return, so only the text can show that the field
    // was restored.
    QCOMPARE(round->currentText(), QStringLiteral("Осн. время"));
}

void TestConsole::editInput_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");

    // Lengths 17, 21 and 51 are one more than the limits of 16, 20 and 50, and 60 goes past all
    // three for the fields without a limit. x51 is already in capitals because it serves both the
    // title, which is upper-cased, and the dates, which are not. x60 is made of digits, so
    // upper-casing in E_kata cannot alter it.
    const QString x17(17, u'ж'), x21(21, u'ж'), x51(51, u'Ж'), x60(60, u'7');
    QTest::newRow("title, typed") << "E_Name_turnir" << false << "кубок cup"
                                  << "КУБОК CUP";
    QTest::newRow("title, pasted") << "E_Name_turnir" << true << "кубок cup"
                                   << "КУБОК CUP";
    QTest::newRow("white surname, typed") << "E_siro_Lastname" << false << "ёлкин b."
                                          << "ЁЛКИН B.";
    QTest::newRow("red surname, pasted") << "E_aka_Lastname" << true << "petrov ж."
                                         << "PETROV Ж.";
    QTest::newRow("kata name, typed") << "E_kata" << false << "хэйан shodan"
                                      << "ХЭЙАН SHODAN";
    QTest::newRow("dates keep case") << "E_Date_turnir" << false << "12 мая, Kazan"
                                     << "12 мая, Kazan";
    QTest::newRow("region keeps case") << "E_siro_Region" << true << "Татарстан"
                                       << "Татарстан";
    QTest::newRow("letter keeps case") << "E_Litera" << false << "b"
                                       << "b";
    QTest::newRow("surname, 17th refused")
        << "E_siro_Lastname" << false << x17 << x17.left(16).toUpper();
    QTest::newRow("surname, pasted 17")
        << "E_aka_Lastname" << true << x17 << x17.left(16).toUpper();
    QTest::newRow("region, 21st refused") << "E_aka_Region" << false << x21 << x21.left(20);
    QTest::newRow("title, 51st refused") << "E_Name_turnir" << true << x51 << x51.left(50);
    QTest::newRow("dates, 51st refused") << "E_Date_turnir" << false << x51 << x51.left(50);
    QTest::newRow("letter, no limit") << "E_Litera" << false << x60 << x60;
    QTest::newRow("kata name, no limit") << "E_kata" << true << x60 << x60;
    QTest::newRow("duration, no limit") << "Time_Round_1" << false << x60 << x60;
    // E_Number follows the spinner only, so the typed digits leave its starting 0 in place.
    QTest::newRow("number refuses typing") << "E_Number" << false << "37"
                                           << "0";
}

void TestConsole::editInput()
{
    QFETCH(QString, edit);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, shown);

    auto *e = find<TEdit>(edit);
    // The first typed character or the pasted text replaces the selection, so the starting text
    // neither shows up in the result nor uses up part of the length limit.
    e->selectAll();
    if (pasted) {
        // paste() reads the system clipboard, so the input has to be put there first, replacing
        // whatever it held.
        QGuiApplication::clipboard()->setText(input);
        e->paste();
    } else {
        type(e, input);
    }
    QCOMPARE(e->text(), shown);
}

// The rows stand at both ends of the range 0 to 500. A step past an end leaves the number where it
// is instead of wrapping round: 500 up stays 500, and 0 down stays 0.
void TestConsole::numberSpinner_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("step"); // an arrow key in E_Number, or a click on an arrow
    QTest::addColumn<QString>("shown");

    QTest::newRow("up key") << 0 << "key up"
                            << "1";
    QTest::newRow("down key at 0") << 0 << "key down"
                                   << "0";
    QTest::newRow("up key at 500") << 500 << "key up"
                                   << "500";
    QTest::newRow("up arrow to 500") << 499 << "click up"
                                     << "500";
    QTest::newRow("down arrow") << 500 << "click down"
                                << "499";
    QTest::newRow("down arrow at 0") << 0 << "click down"
                                     << "0";
}

void TestConsole::numberSpinner()
{
    QFETCH(int, start);
    QFETCH(QString, step);
    QFETCH(QString, shown);

    TUpDown *spinner = F_Admin->UpDown_Number;
    // Setting the position also writes E_Number, so each row starts with the edit and the spinner
    // in step.
    spinner->setPosition(start);
    const bool up = step.endsWith(u"up");
    if (step.startsWith(u"key")) {
        QTest::keyClick(F_Admin->E_Number, up ? Qt::Key_Up : Qt::Key_Down);
    } else {
        // The arrows fill the spinner's upper and lower halves.
        const QPoint at(spinner->width() / 2, up ? 4 : spinner->height() - 4);
        // The arrows are child widgets of the spinner, so the click has to go to the child under
        // the point, in that child's coordinates. The check on the next line stops the test if
        // there is no tool button there, before the pointer is used.
        QWidget *arrow = spinner->childAt(at);
        QVERIFY(qobject_cast<QToolButton *>(arrow));
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->mapFrom(spinner, at));
    }
    QCOMPARE(F_Admin->E_Number->text(), shown);
}

void TestConsole::numberReset()
{
    F_Admin->UpDown_Number->setPosition(37);
    QCOMPARE(F_Admin->E_Number->text(), QStringLiteral("37"));
    // Attached after the move to 37. Two resets then give one signal: 37 to 0 is a move, 0 to 0 is
    // not.
    QSignalSpy moves(F_Admin->UpDown_Number, &TUpDown::positionChanged);

    QTest::mouseClick(F_Admin->BB_Number_Reset, Qt::LeftButton);
    QCOMPARE(F_Admin->E_Number->text(), QStringLiteral("0"));
    QTest::mouseClick(F_Admin->BB_Number_Reset, Qt::LeftButton);
    QCOMPARE(moves.count(), 1);

    // Shows that the reset moved the spinner itself and not just the text: with the position still
    // at 37, this key would give 38.
    QTest::keyClick(F_Admin->E_Number, Qt::Key_Up);
    QCOMPARE(F_Admin->E_Number->text(), QStringLiteral("1"));
}

// The rules every handler is bound by, seen from the handlers' side.
void TestConsole::eventRules()
{
    QStringList runs;
    auto record = [&runs](QAbstractButton *b) { runs << b->objectName(); };
    TRadioButton *begin = F_Admin->RB_Begin_round, *proceed = F_Admin->RB_Proceed_round;
    TCheckBox *box = F_Admin->ChBox_aka_chui;
    TSpeedButton *button = F_Admin->SB_Open_Tablo;
    for (QObject *control : std::initializer_list<QObject *>{begin, proceed, box, button})
        disconnect(control, nullptr, F_Admin, nullptr); // only the recorder below runs
    // These lambdas hold references to local variables, so the controls must not fire once this
    // function has returned. cleanup() comes next and destroys them.
    Events::onClick(begin, this, [&] { record(begin); });
    Events::onClick(proceed, this, [&] { record(proceed); });
    Events::onClick(box, this, [&] { record(box); });
    Events::onClick(button, this, [&] { record(button); });

    // A radio button: only the one that becomes selected.
    proceed->setChecked(true);
    // RB_Begin_round loses its mark in the same step, yet it adds nothing to the list.
    QCOMPARE(runs, QStringList{"RB_Proceed_round"});
    QTest::mouseClick(proceed, Qt::LeftButton);
    QCOMPARE(runs.size(), 1);

    // A check box: at once on every real change, from code too; never for the same value.
    runs.clear();
    box->setChecked(true);
    QCOMPARE(runs, QStringList{"ChBox_aka_chui"});
    box->setChecked(true);
    QTest::mouseClick(box, Qt::LeftButton);
    // Two runs: the first tick and the click that clears it. Setting true a second time adds none.
    QCOMPARE(runs.size(), 2);

    // A button: only when clicked while enabled.
    runs.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(runs.isEmpty());
    // SB_Open_Tablo is disabled in a new console, which is why the click before this line left the
    // list empty.
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, QStringList{"SB_Open_Tablo"});
}

void TestConsole::coveringPanels_data()
{
    QTest::addColumn<bool>("kumite");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QStringList>("covered");
    QTest::addColumn<QStringList>("shown");

    const QStringList kataRow{"Label11", "E_kata"};
    const QStringList kumiteRows{
        "Label24",          "Time_Round_1",   "Time_Round_2",     "Time_Round_3", "Time_Round_4",
        "CB_time_4",        "RB_Begin_round", "RB_Proceed_round", "Label7",       "Label25",
        "CB_Proceed_round", "E_Proceed_min",  "Label6",           "E_Proceed_sec"};
    const QStringList always{"Label9", "CB_kata", "Label17", "CB_kumite", "SB_Begin_Poedinok"};
    // The two rows mirror each other: what one mode covers, the other has to show, and the
    // controls in the always list have to be visible in both. A control added to either set of
    // fields belongs in that set's list here.
    QTest::newRow("kata mode") << false << "Panel_kumite" << kumiteRows << (always + kataRow);
    QTest::newRow("kumite mode") << true << "Panel_kata" << kataRow << (always + kumiteRows);
}

void TestConsole::coveringPanels()
{
    QFETCH(bool, kumite);
    QFETCH(QString, cover);
    QFETCH(QStringList, covered);
    QFETCH(QStringList, shown);

    if (kumite) switchToKumite();
    const QImage img = screen();
    const QRect stretch = onScreen(find(cover));
    // The grey count has to equal the whole area, so one pixel of a letter or edge showing through
    // fails the test. The loop below then places each covered control wholly inside this blank
    // stretch, which proves it cannot be seen.
    QCOMPARE(pixelsOf(img, stretch, kGray), stretch.width() * stretch.height());
    for (const QString &name : covered)
        QVERIFY2(stretch.contains(onScreen(find(name))), qPrintable(name));
    // Clear of the cover, each of the others draws something besides the column's grey.
    for (const QString &name : shown) {
        const QRect r = onScreen(find(name));
        QVERIFY2(!stretch.intersects(r), qPrintable(name));
        QVERIFY2(pixelsOf(img, r, kGray) < r.width() * r.height(), qPrintable(name));
    }
}

// Covered fields are overlaid, not hidden or disabled, so Tab still stops at them. In kata mode
// Time_Round_1 lies under Panel_kumite and still follows E_Number; in kumite mode E_kata lies
// under Panel_kata and still follows CB_kumite.
void TestConsole::coveredEditsKeepTabOrder_data()
{
    QTest::addColumn<bool>("kumite");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("kata mode, main time") << false << "E_Number"
                                          << "Time_Round_1";
    QTest::newRow("kumite mode, kata name") << true << "CB_kumite"
                                            << "E_kata";
}

void TestConsole::coveredEditsKeepTabOrder()
{
    QFETCH(bool, kumite);
    QFETCH(QString, from);
    QFETCH(QString, to);

    if (kumite) switchToKumite();
    // QApplication::focusWidget() is null while the application has no active window, so the test
    // waits for activation before it moves the focus.
    F_Admin->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_Admin));
    find(from)->setFocus();
    QTest::keyClick(find(from), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), find(to));
}

void TestConsole::boxesShowAndTakeTheirLabels_data()
{
    QTest::addColumn<bool>("kumite");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");

    QTest::newRow("kata") << false << "CB_kumite"
                          << "Label17";
    // Needs kumite mode, because in kata mode this pair is under the cover and its letters would
    // not be in the drawing.
    QTest::newRow("continue") << true << "RB_Proceed_round"
                              << "Label25";
    QTest::newRow("round line") << false << "ChBox_Round_1"
                                << "L_Round_1";
    QTest::newRow("red waza-ari") << false << "ChBox_aka_vadza_ari_2"
                                  << "Label15";
    QTest::newRow("white genten") << false << "ChBox_siro_Genten_3"
                                  << "Label44";
}

void TestConsole::boxesShowAndTakeTheirLabels()
{
    QFETCH(bool, kumite);
    QFETCH(QString, box);
    QFETCH(QString, label);

    if (kumite) switchToKumite();
    auto *b = find<QAbstractButton>(box);
    auto *l = find<TLabel>(label);
    // Both geometries are relative to the parent, so they can be intersected only when the two
    // widgets share one.
    QCOMPARE(l->parentWidget(), b->parentWidget());
    // The label starts right of the box, inside the box's rectangle.
    const QRect shared = b->geometry().intersected(l->geometry());
    QVERIFY(l->x() > indicator(b).right());
    QVERIFY(!shared.isEmpty());

    // The label's letters show through the part of the box it lies under.
    const QRect onImage = shared.translated(b->parentWidget()->mapTo(F_Admin, QPoint(0, 0)));
    // Only pixels of exactly the font colour count. Smoothed letter edges have blended colours, so
    // at least one fully coloured pixel has to fall inside the shared area.
    QVERIFY(pixelsOf(screen(), onImage, toQColor(l->fontColor()).rgb()) > 0);

    // And a click there is a click on the box.
    const bool was = b->isChecked();
    QTest::mouseClick(b, Qt::LeftButton, {}, shared.center() - b->pos());
    // For a radio button this works only from the unselected state, since a click never clears
    // one. RB_Proceed_round starts out unselected.
    QCOMPARE(b->isChecked(), !was);
}

void TestConsole::controlsStandInCaptionGaps_data()
{
    // The run of blanks the control stands in, counted from 0; kBefore and kAfter: the
    // control stands before or after the whole caption.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("gap");

    // Each round line has the same pattern: the switch before the caption, the minutes in its
    // first run of blanks and the seconds in its second.
    for (int i = 1; i <= 4; ++i) {
        const QString line = QStringLiteral("L_Round_%1").arg(i);
        QTest::addRow("round %d switch", i)
            << line << QStringLiteral("ChBox_Round_%1").arg(i) << kBefore;
        QTest::addRow("round %d minutes", i) << line << QStringLiteral("L_Min_%1").arg(i) << 0;
        QTest::addRow("round %d seconds", i) << line << QStringLiteral("L_Sec_%1").arg(i) << 1;
    }
    QTest::newRow("main time") << "Label24"
                               << "Time_Round_1" << 0;
    QTest::newRow("extra time 1") << "Label24"
                                  << "Time_Round_2" << 1;
    QTest::newRow("extra time 2") << "Label24"
                                  << "Time_Round_3" << 2;
    // Shares gap 2 with Time_Round_3. Each control is checked against the caption's words only,
    // not against its neighbour in the gap.
    QTest::newRow("extra time 3 switch") << "Label24"
                                         << "CB_time_4" << 2;
    QTest::newRow("extra time 3") << "Label24"
                                  << "Time_Round_4" << kAfter;
    QTest::newRow("continue minutes") << "Label6"
                                      << "E_Proceed_min" << kBefore;
    QTest::newRow("continue seconds") << "Label6"
                                      << "E_Proceed_sec" << 0;
}

void TestConsole::controlsStandInCaptionGaps()
{
    QFETCH(QString, caption);
    QFETCH(QString, control);
    QFETCH(int, gap);

    auto *label = find<TLabel>(caption);
    QWidget *c = find(control);
    QCOMPARE(c->parentWidget(), label->parentWidget());
    // The label has to end inside its parent, or the end of the caption would be cut off.
    QVERIFY(label->geometry().right() < label->parentWidget()->width());
    const auto *box = qobject_cast<QAbstractButton *>(c);
    // A box's rectangle also extends over its label, so only the indicator has to fit the gap.
    // Other controls count with their full rectangle.
    const QRect r = box ? indicator(box) : c->geometry();

    // The caption's words, as x ranges: the texts between runs of two or more blanks.
    const QString text = label->caption();
    // Measured in the label's own font, as the width of all the text before each point. This gives
    // true positions for a caption drawn from the label's left edge.
    const QFontMetrics fm(label->qfont());
    QList<QPair<int, int>> words;
    // For "AB   C  D" the words are characters 0 to 2, 5 to 6 and 8 to 9, and gap 0 lies between
    // the first two. A single blank stays part of its word. A caption that opens with two or more
    // blanks yields an empty first word, which makes that opening run gap 0.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype run = text.indexOf(QStringLiteral("  "), i);
        const qsizetype end = run < 0 ? text.size() : run;
        words.append({label->x() + fm.horizontalAdvance(text.left(i)),
                      label->x() + fm.horizontalAdvance(text.left(end))});
        i = end;
        while (i < text.size() && text[i] == u' ')
            ++i;
    }
    const int last = int(words.size()) - 1;
    // With three words, gap 0 runs from the end of word 0 to the start of word 1. kBefore has no
    // left limit and ends at word 0; kAfter starts at the end of word 2 and has no right limit.
    const int left = gap == kBefore ? INT_MIN : words[std::min(gap, last)].second;
    const int right = gap == kAfter || gap >= last ? INT_MAX : words[gap + 1].first;
    // Room on both sides: touching text would read as one word with the control's.
    constexpr int kRoom = 2;
    // Both sides keep two free pixels. A word ending at 20 allows a control from 22 on, and a
    // control whose last pixel is 40 needs the next word at 43 or later. The room is never added
    // to right, which may be INT_MAX and would overflow.
    QVERIFY2(left + kRoom <= r.left() && r.right() + kRoom < right,
             qPrintable(QStringLiteral("%1 at %2..%3, the gap is %4..%5")
                            .arg(control)
                            .arg(r.left())
                            .arg(r.right())
                            .arg(left)
                            .arg(right)));
}

// Aligned panels take up the change; everything else keeps its place and size.
void TestConsole::resizeGrowsOnlyAlignedPanels()
{
    const QStringList fixed{"E_Number", "L_Time", "Panel1", "ChBox_siro_chui", "SB_Open_Tablo"};
    QList<QRect> before;
    for (const QString &name : fixed)
        before << find(name)->geometry();

    // The status line below the stored layout keeps its height.
    constexpr int strip = TF_Admin::kStatusHeight;
    QCOMPARE(F_Admin->size(), QSize(1120, 678 + strip));
    QCOMPARE(F_Admin->P_Status->geometry(), QRect(0, 678, 1120, strip));

    // The window grows by 280 in width and 122 in height.
    F_Admin->resize(1400, 800 + strip);
    QCOMPARE(F_Admin->P_Status->geometry(), QRect(0, 800, 1400, strip));
    // Its text has the whole width, less a margin at either end.
    QCOMPARE(F_Admin->L_Status->x(), TF_Admin::kStatusMargin);
    QCOMPARE(F_Admin->L_Status->width(), 1400 - 2 * TF_Admin::kStatusMargin);
    QCOMPARE(F_Admin->P_Header->geometry(), QRect(0, 0, 1400, 109));
    // Panel_Next takes all the extra width: 1016 + 384 = 1400. Its height is what remains between
    // the header and the status line, 800 - 109 = 691.
    QCOMPARE(F_Admin->Panel_Next->geometry(), QRect(1016, 109, 384, 691));
    QCOMPARE(F_Admin->Panel_Current->geometry(), QRect(0, 109, 1016, 691));
    QCOMPARE(F_Admin->Panel_Current_Top->geometry(), QRect(1, 1, 1014, 134));
    // Inside Panel_Current a border of 1 pixel and the 134 pixels of Panel_Current_Top come off
    // the height: 691 - 2 - 134 = 555. The width stays at 367.
    QCOMPARE(F_Admin->Panel_Aka->geometry(), QRect(1, 135, 367, 555));
    QCOMPARE(F_Admin->Panel_Siro->geometry(), QRect(368, 135, 367, 555));
    // geometry() is relative to the parent, so this compares each control's place within its own
    // panel.
    for (int i = 0; i < fixed.size(); ++i)
        QCOMPARE(find(fixed[i])->geometry(), before[i]);

    // Shrinking has to undo the growth exactly: 678 - 109 - 2 - 134 = 433.
    F_Admin->resize(1120, 678 + strip);
    QCOMPARE(F_Admin->Panel_Siro->geometry(), QRect(368, 135, 367, 433));
}

void TestConsole::buttonPictures_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("two images, speed button") << "SB_Open_Tablo";
    QTest::newRow("one image, speed button") << "SB_Begin";
    QTest::newRow("one image, picture button") << "BB_Number_Reset";
}

void TestConsole::buttonPictures()
{
    QFETCH(QString, button);

    const QIcon icon = find<QAbstractButton>(button)->icon();
    const QImage normal = icon.pixmap(QSize(32, 32), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    // Checked before any pixel is read, since row 31 exists only in a picture at least 32 pixels
    // high.
    QCOMPARE(normal.size(), QSize(32, 32));
    // The picture's background (its bottom-left colour) is see-through, in both looks.
    QCOMPARE(qAlpha(normal.pixel(0, 31)), 0);
    QCOMPARE(qAlpha(disabled.pixel(0, 31)), 0);
    // Applies to buttons with one image as well, so their disabled look has to differ from the
    // normal one even without a second picture.
    QVERIFY(normal != disabled);
}

// Each global names its window while the window exists: the board goes with the console,
// and neither name is left pointing at a window that is gone.
void TestConsole::windowsClearTheirNames()
{
    QCOMPARE(F_Admin, m_console.get());
    QCOMPARE(F_Tablo, m_console->board());
    // A QPointer turns null when its object is destroyed, so it proves that the board itself is
    // gone; F_Tablo alone would show only that the name was cleared.
    QPointer<TF_Tablo> board = F_Tablo;
    m_console.reset();
    QVERIFY(board.isNull());
    QCOMPARE(F_Admin, nullptr);
    QCOMPARE(F_Tablo, nullptr);
}

// TestConsole has Q_OBJECT and is defined in a .cpp file, so its generated meta-object code has to
// be included after the class, as the next line does.
SCOREBOARD_TEST_MAIN(TestConsole)
#include "tst_console.moc"
