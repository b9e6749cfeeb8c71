/*
 * Turns operator actions and elapsed time into the values that an operator console and an audience
 * board show, held as plain data. click() routes a control through setChecked(), select() or
 * runClick() to its handler, and a handler may change further boxes, which nests further handlers.
 * run() calls tick(), which counts the current round's minute and second strings down. Bout
 * actions, round ends and corrections pass through operation(), which compares the state before
 * and after and keeps both for undo() and redo(). observe() finally flattens the state into named
 * strings for comparison.
 */
#include "boardmodel.h"

#include "scoreboxes.h"

#include <QChar>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Model {

namespace {

// clang-format off
const char *const kEditNames[kEditCount] = {
    "E_Name_turnir", "E_Date_turnir", "E_Litera", "E_Number",
    "E_siro_Lastname", "E_siro_Region", "E_aka_Lastname", "E_aka_Region", "E_kata",
    "Time_Round_1", "Time_Round_2", "Time_Round_3", "Time_Round_4",
    "E_Proceed_min", "E_Proceed_sec",
};
// clang-format on

// clang-format off
const char *const kControlNames[int(Control::FirstScoreBox)] = {
    "SB_Open_Tablo", "SB_Close_Tablo", "SB_Begin_Poedinok", "BB_Number_Reset",
    "SB_Begin", "SB_Pause", "SB_Stop", "SpeedButton1",
    "CB_kata", "CB_kumite", "CB_time_4", "RB_Begin_round", "RB_Proceed_round",
    "ChBox_Round_1", "ChBox_Round_2", "ChBox_Round_3", "ChBox_Round_4",
};
// clang-format on

constexpr int kFirstScore = int(Control::FirstScoreBox);

// The index runs from 0 to 11 and is shared by ScoreBoxes::kAll, m_scoreCells and the controls
// from FirstScoreBox on, so the three must stay in the same order.
bool isWazaAri(int score)
{
    return ScoreBoxes::kAll[size_t(score)].wazaAri;
}

// Fill and text colour of a cell when lit and when unlit. All three looks below have BoardNavy as
// unlit fill; the bout start relies on that when it writes BoardNavy straight into the score
// cells.
struct Look
{
    Colour litFill, litText, unlitFill, unlitText;
};
constexpr Look kWazaAri{kWhite, BoardNavy, BoardNavy, DimGray};
constexpr Look kPenalty{SignalRed, BoardNavy, BoardNavy, DimRed};
constexpr Look kRound{kWhite, BoardNavy, BoardNavy, DimGray};

const Look &lookOf(int score)
{
    return isWazaAri(score) ? kWazaAri : kPenalty;
}

// Longest text type() accepts, in QChar units. Zero means no limit, not an edit that takes
// nothing.
int maxLength(Edit e)
{
    switch (e) {
    case Edit::E_Name_turnir:
    case Edit::E_Date_turnir:
        return 50;
    case Edit::E_siro_Lastname:
    case Edit::E_aka_Lastname:
        return 16;
    case Edit::E_siro_Region:
    case Edit::E_aka_Region:
        return 20;
    default:
        return 0;
    }
}

bool upperCase(Edit e)
{
    return e == Edit::E_Name_turnir || e == Edit::E_siro_Lastname || e == Edit::E_aka_Lastname ||
           e == Edit::E_kata;
}

// Indexed by m_proceedIndex, so entry 0 stands for round 1 and entry 3 for round 4; continuation()
// adds the one.
const QString kProceedItems[4] = {
    QStringLiteral("Осн. время"),
    QStringLiteral("1 доп. время"),
    QStringLiteral("2 доп. время"),
    QStringLiteral("3 доп. время"),
};

std::string text(const QString &s)
{
    return s.toStdString();
}

// What the bout's operations write on both windows: what taking one back puts back. The
// timer and the board's visibility are not among them.
template <typename Visit> void eachWritten(Visit visit)
{
    using S = WindowsState;
    // Each call hands the visitor a pointer to member, so the same list serves both to detect a
    // change in operation() and to restore it in putBack(). A field that a kept operation starts
    // to write has to be added here, or undo() leaves it at its new value.
    visit(&S::m_openEnabled);
    visit(&S::m_closeEnabled);
    // The score and extra-time boxes and the begin/continue choice; no operation that is
    // kept touches the others.
    visit(&S::m_checked);
    visit(&S::m_litera);
    visit(&S::m_number);
    visit(&S::m_siroLastname);
    visit(&S::m_siroRegion);
    visit(&S::m_akaLastname);
    visit(&S::m_akaRegion);
    visit(&S::m_round);
    visit(&S::m_min);
    visit(&S::m_sec);
    visit(&S::m_lineColour);
    visit(&S::m_time);
    visit(&S::m_shownRound);
    visit(&S::m_timeColour);
    visit(&S::m_bTitle);
    visit(&S::m_bDates);
    visit(&S::m_bLitera);
    visit(&S::m_bNumber);
    visit(&S::m_bSiroLastname);
    visit(&S::m_bSiroRegion);
    visit(&S::m_bAkaLastname);
    visit(&S::m_bAkaRegion);
    visit(&S::m_bTime);
    visit(&S::m_bKataCaption);
    visit(&S::m_bLiteraColour);
    visit(&S::m_bTimeColour);
    visit(&S::m_scoreCells);
    visit(&S::m_round3);
    visit(&S::m_round4);
    visit(&S::m_bKataVisible);
    visit(&S::m_bThreeRoundVisible);
    visit(&S::m_bThreeRoundColour);
    visit(&S::m_kataBout);
    // The continue inputs, which a continued bout start sets back to begin mode; no kept
    // operation writes the other edits.
    visit(&S::m_edit);
    visit(&S::m_editEnabled);
    visit(&S::m_proceedIndex);
    visit(&S::m_proceedEnabled);
}

// Each value on its own: an array's elements one by one.
template <typename T> void setWhereDiffers(T &now, const T &value, const T &other)
{
    // A value the operation did not change is left as it is now, even if something else has
    // changed it since.
    if (value != other) now = value;
}

template <typename T, size_t N>
void setWhereDiffers(std::array<T, N> &now, const std::array<T, N> &value,
                     const std::array<T, N> &other)
{
    // Going element by element keeps unrelated changes apart: if an operation unticked one score
    // box and CB_time_4 was ticked afterwards, undoing it restores only the score box, although
    // both live in m_checked.
    for (size_t i = 0; i < N; ++i)
        setWhereDiffers(now[i], value[i], other[i]);
}

// The score boxes, the extra-time switches, the bout start and Stop.
bool isBoutOperation(Control c)
{
    // SB_Begin is absent because its click keeps at most the switching on of an extra time,
    // through its own operation() call. Controls that only prepare the next bout are not kept
    // either.
    return c == Control::SB_Begin_Poedinok || c == Control::SB_Stop ||
           c == Control::ChBox_Round_2 || c == Control::ChBox_Round_3 ||
           c == Control::ChBox_Round_4 || int(c) >= kFirstScore;
}

} // namespace

const char *nameOf(Edit e)
{
    return kEditNames[size_t(e)];
}

const char *nameOf(Control c)
{
    // kControlNames ends before FirstScoreBox; from there on the names come from ScoreBoxes::kAll,
    // so the first score box maps to entry 0.
    if (int(c) >= kFirstScore) return ScoreBoxes::kAll[size_t(int(c) - kFirstScore)].box;
    return kControlNames[size_t(c)];
}

ControlKind kindOf(Control c)
{
    // Relies on the enum's order: the buttons come first and SpeedButton1 is the last of them.
    // What is neither a button nor one of the two radio buttons, the score boxes included, counts
    // as a check box.
    if (c <= Control::SpeedButton1) return ControlKind::Button;
    if (c == Control::RB_Begin_round || c == Control::RB_Proceed_round)
        return ControlKind::RadioButton;
    return ControlKind::CheckBox;
}

BoardModel::BoardModel(const Samples &samples, const QString &timeSeparator)
{
    m_separator = timeSeparator;
    // The console as stored.
    edit(Edit::E_Name_turnir) = samples.title;
    edit(Edit::E_Date_turnir) = samples.dates;
    edit(Edit::E_Litera) = QStringLiteral("A");
    edit(Edit::E_Number) = QStringLiteral("0");
    for (Edit e :
         {Edit::E_siro_Lastname, Edit::E_siro_Region, Edit::E_aka_Lastname, Edit::E_aka_Region})
        edit(e) = QStringLiteral(" ");
    edit(Edit::Time_Round_1) = edit(Edit::Time_Round_2) = edit(Edit::Time_Round_3) =
        QStringLiteral("2");
    edit(Edit::Time_Round_4) = QStringLiteral("0");
    edit(Edit::E_Proceed_min) = QStringLiteral("0");
    edit(Edit::E_Proceed_sec) = QStringLiteral("0");
    m_editEnabled.fill(true);
    for (Edit e : {Edit::Time_Round_4, Edit::E_Proceed_min, Edit::E_Proceed_sec})
        m_editEnabled[size_t(e)] = false;
    // Written straight into the array, so no handler runs while the initial state is being built.
    m_checked[size_t(Control::CB_kata)] = true;
    m_checked[size_t(Control::RB_Begin_round)] = true;
    m_checked[size_t(Control::ChBox_Round_1)] = true;

    m_litera = QStringLiteral("А"); // Cyrillic, unlike the Latin one in E_Litera
    m_number = QStringLiteral("000");
    m_siroLastname = samples.consoleSiroLastname;
    m_akaLastname = samples.consoleAkaLastname;
    m_siroRegion = m_akaRegion = QStringLiteral("Субъект РФ");
    m_round = QStringLiteral("1");
    // Each round starts with 1:00 here while the clock texts are set separately to 02:00. The
    // texts follow the round's values from the first renderClock() on: starting the clock before
    // any bout makes the first tick show 00:59.
    m_min.fill(QStringLiteral("1"));
    m_sec.fill(QStringLiteral("0"));
    m_lineColour = {kWhite, kGray, kGray, kGray};
    m_time = QStringLiteral("02:00");

    // The board after FormCreate.
    m_bTitle = samples.title;
    m_bDates = samples.dates;
    m_bLitera = QStringLiteral("A");
    m_bNumber = QStringLiteral("000");
    m_bSiroLastname = samples.boardSiroLastname;
    m_bSiroRegion = samples.boardSiroRegion;
    m_bAkaLastname = QStringLiteral("ФАМИЛИЯ");
    m_bAkaRegion = samples.boardAkaRegion;
    m_bTime = QStringLiteral("02:00");
    // These starting colours are replaced by those of kWazaAri, kPenalty and kRound at the first
    // bout start.
    for (int i = 0; i < 12; ++i)
        m_scoreCells[size_t(i)] = {kNavy, isWazaAri(i) ? kGray : SignalRed};
    m_round3 = {Cell{kWhite, kNavy}, Cell{kNavy, kGray}, Cell{kNavy, kGray}};
    m_round4 = {Cell{kWhite, kNavy}, Cell{kNavy, kGray}, Cell{kNavy, kGray}, Cell{kNavy, kGray}};
}

bool &BoardModel::checkedOf(Control c)
{
    return m_checked[size_t(c)];
}

// A check box runs its operation on every real change of state, nested in the
// code that changed it; setting the state it has raises nothing.
void BoardModel::setChecked(Control c, bool on)
{
    // Besides matching the check box's behaviour, this return ends the mutual calls between
    // CB_kata and CB_kumite and the self-unticking in extraTimeSwitch(). Without it they would
    // recurse without end.
    if (checkedOf(c) == on) return;
    // The new state has to be stored before the handler runs, because the handlers decide by
    // reading it.
    checkedOf(c) = on;
    runClick(c);
}

// A radio button runs its operation only when it becomes selected.
void BoardModel::select(Control radio)
{
    if (checkedOf(radio)) return;
    // Both buttons are updated before the handler runs, so exactly one of the pair is on when it
    // looks. Only the newly selected button's handler is called.
    checkedOf(Control::RB_Begin_round) = radio == Control::RB_Begin_round;
    checkedOf(Control::RB_Proceed_round) = radio == Control::RB_Proceed_round;
    runClick(radio);
}

void BoardModel::click(Control c)
{
    const auto act = [this, c] {
        switch (kindOf(c)) {
        case ControlKind::CheckBox:
            setChecked(c, !checkedOf(c));
            break;
        case ControlKind::RadioButton:
            select(c);
            break;
        case ControlKind::Button:
            // A disabled button takes no click.
            if ((c == Control::SB_Open_Tablo && !m_openEnabled) ||
                (c == Control::SB_Close_Tablo && !m_closeEnabled))
                return;
            runClick(c);
            break;
        }
    };
    // The whole click, with every handler nested in it, becomes one entry, so a single undo()
    // takes back a bout start together with the boxes it cleared.
    if (isBoutOperation(c))
        operation(act);
    else
        act();
}

void BoardModel::runClick(Control c)
{
    switch (c) {
    case Control::SB_Open_Tablo:
        // Expanding does not show the board: m_boardVisible is set by showBoard(), which the bout
        // start and the score boxes call.
        m_boardExpanded = true;
        break;
    case Control::SB_Close_Tablo:
    case Control::SpeedButton1:
        closeBoard();
        break;
    case Control::SB_Begin_Poedinok:
        SB_Begin_PoedinokClick();
        break;
    case Control::BB_Number_Reset:
        // Stepping back by the current position lands on 0 and keeps E_Number in step with it.
        spin(-m_position);
        break;
    case Control::SB_Begin:
        if (m_kataBout) break;
        if (!m_timer) {
            // The round that runs is the round the board lights: an extra time whose box
            // is not ticked is switched on first, by its box, in an operation of its own.
            const int n = m_round.toInt();
            // The ChBox_Round controls are consecutive, so round 3 gives ChBox_Round_1 + 2, which
            // is ChBox_Round_3.
            const Control box = Control(int(Control::ChBox_Round_1) + n - 1);
            // The tick reaches extraTimeSwitch() with m_round equal to n, so the box stays ticked
            // and the round is lit. Round 1 is left out, as ChBox_Round_1 has no operation.
            if (n >= 2 && !checkedOf(box)) operation([this, box] { setChecked(box, true); });
            // Resumes the interrupted second: paused 300 ms into it, m_ran is 300 and the next
            // tick comes after 700 ms. Pressing begin while the clock runs skips this, so the
            // running second is not restarted.
            m_left = 1000 - m_ran;
        }
        m_timer = true;
        break;
    case Control::SB_Pause:
        if (m_kataBout) break;
        // Only a running clock has a meaningful m_left. Without the test, a pause pressed after
        // Stop would compute m_ran from the leftover of the stopped second and undo the reset to
        // 0.
        if (m_timer) m_ran = 1000 - m_left;
        m_timer = false;
        break;
    case Control::SB_Stop: {
        if (m_kataBout) break;
        // Forgets a pending F7 request, so that after a stop the next press asks again instead of
        // stopping a second time.
        m_stopAsked.reset();
        m_timer = false;
        m_ran = 0;
        int n = m_round.toInt();
        // Stop moves on to the next round but leaves m_shownRound and the clock texts alone, so
        // the stopped round's time stays on show and correct() can still reach it. Round 4 has no
        // successor and stays.
        if (n < 4) ++n;
        m_round = QString::number(n);
        break;
    }
    case Control::CB_kata:
        CB_kataClick();
        break;
    case Control::CB_kumite:
        CB_kumiteClick();
        break;
    case Control::CB_time_4:
        CB_time_4Click();
        break;
    case Control::RB_Begin_round:
        RB_Begin_roundClick();
        break;
    case Control::RB_Proceed_round:
        RB_Proceed_roundClick();
        break;
    case Control::ChBox_Round_1:
        break; // no operation
    case Control::ChBox_Round_2:
        extraTimeSwitch(2);
        break;
    case Control::ChBox_Round_3:
        extraTimeSwitch(3);
        break;
    case Control::ChBox_Round_4:
        extraTimeSwitch(4);
        break;
    default:
        scoreBoxClick(int(c) - kFirstScore);
        break;
    }
}

void BoardModel::type(Edit e, const QString &typed)
{
    // E_Number changes only through spin(), which keeps it equal to m_position; typed text would
    // break that pair.
    if (!m_editEnabled[size_t(e)] || e == Edit::E_Number) return;
    const int max = maxLength(e);
    QString result;
    for (QChar c : typed) {
        if (max > 0 && result.size() >= max) break; // further characters are refused
        result += upperCase(e) ? c.toUpper() : c;
    }
    edit(e) = result;
}

void BoardModel::spin(int steps)
{
    // Clamping happens on the target, so a large step goes as far as it can: from 498, five steps
    // up end at 500.
    const int pos = std::clamp(m_position + steps, 0, 500);
    if (pos == m_position) return;
    m_position = pos;
    edit(Edit::E_Number) = QString::number(pos);
}

void BoardModel::stepProceedRound(int steps)
{
    if (m_proceedEnabled) m_proceedIndex = std::clamp(m_proceedIndex + steps, 0, 3);
}

void BoardModel::closeBoard()
{
    m_boardVisible = false;
}

void BoardModel::tick()
{
    // Only the tick that ends a round is kept.
    const Time t = remaining(m_round.toInt());
    // The same test leads Timer_roundTimer() into its last branch. Ordinary ticks stay out of
    // operation() because each one would otherwise take a place in the undo stack and clear the
    // redo stack.
    if (t.minutes == 0 && t.seconds == 0)
        operation([this] { Timer_roundTimer(); });
    else
        Timer_roundTimer();
}

void BoardModel::run(int ms)
{
    // The time of day for stopKey() advances by the full amount, whether or not the clock runs.
    m_now += ms;
    // Example: with m_left at 1000, run(2500) ticks twice and leaves m_left at 500. A tick that
    // ends the round clears m_timer, which ends the loop, and the milliseconds left over are
    // dropped.
    while (m_timer && m_left <= ms) {
        ms -= m_left;
        // The next second is made whole before the tick, so a round's end leaves no partly used
        // second behind.
        m_left = 1000;
        tick();
    }
    if (m_timer) m_left -= ms;
}

void BoardModel::stopKey()
{
    if (m_kataBout) return;
    // The limit is inclusive: presses at 0 and 2000 ms stop the clock, while one at 2001 ms counts
    // as a new first press and restarts the two seconds.
    if (m_stopAsked && m_now - *m_stopAsked <= 2000)
        click(Control::SB_Stop);
    else
        m_stopAsked = m_now;
}

// Taking back and doing again.

template <typename Operation> void BoardModel::operation(Operation run)
{
    // A nested operation adds its changes to the outer one's entry instead of making its own.
    if (m_operationDepth > 0) {
        run();
        return;
    }
    // Copies only the WindowsState part, so the undo and redo stacks, the millisecond counters and
    // the F7 request are not part of a snapshot.
    const WindowsState before = *this;
    ++m_operationDepth;
    run();
    --m_operationDepth;
    bool changed = false;
    eachWritten([&](auto field) { changed = changed || before.*field != this->*field; });
    // An action without effect on the written fields, such as ticking an extra time that is not
    // current, leaves both stacks untouched.
    if (!changed) return;
    // The correction fields start at zero, which marks an ordinary operation; correct() fills them
    // in afterwards.
    m_undo.push_back({before, *this, 0, 0, {}});
    // Beyond kUndoDepth entries the oldest one is dropped.
    if (m_undo.size() > size_t(kUndoDepth)) m_undo.pop_front();
    // A new change makes the operations taken back earlier obsolete. undo() and redo() write the
    // state without going through operation(), so they do not clear this stack.
    m_redo.clear();
}

// Every written value that differs between the two states takes its value in the first.
void BoardModel::putBack(const WindowsState &value, const WindowsState &other)
{
    // The second state serves only to tell which values the operation changed; the current state
    // may differ from both in anything else.
    eachWritten([&](auto field) { setWhereDiffers(this->*field, value.*field, other.*field); });
}

namespace {

// The clock's values: what time changes.
bool sameClock(const WindowsState &a, const WindowsState &b)
{
    // The clock's colour is not compared, nor is m_timer, so a difference in these alone does not
    // make an operation count as one that touched the clock.
    return a.m_round == b.m_round && a.m_shownRound == b.m_shownRound && a.m_min == b.m_min &&
           a.m_sec == b.m_sec && a.m_time == b.m_time && a.m_bTime == b.m_bTime;
}

} // namespace

bool BoardModel::clockAsIn(const WindowsState &s) const
{
    return sameClock(*this, s);
}

void BoardModel::undo()
{
    if (m_timer || m_undo.empty()) return;
    // Works on a copy: if the operation is refused below, the entry stays on its stack unchanged,
    // and if not, the copy moves over with its updated `last`.
    Taken taken = m_undo.back();
    // A correction is reversed as a difference, so seconds that ran since are kept: 1:00 corrected
    // to 1:10 and run down to 1:05 goes back to 0:55. It also restores the round number from
    // before the correction.
    if (taken.correction != 0) {
        if (!applyCorrection(taken.correctedRound, -taken.correction, taken.roundBefore,
                             taken.last))
            return;
    } else {
        // An operation that left the clock alone is taken back whatever ran since.
        if (!sameClock(taken.before, taken.after) && !clockAsIn(taken.after)) return;
        putBack(taken.before, taken.after);
    }
    m_undo.pop_back();
    m_redo.push_back(taken);
}

void BoardModel::redo()
{
    if (m_timer || m_redo.empty()) return;
    Taken taken = m_redo.back();
    if (taken.correction != 0) {
        if (!applyCorrection(taken.correctedRound, taken.correction,
                             QString::number(taken.correctedRound), taken.last))
            return;
    } else {
        // Mirror of undo(): an operation that moved the clock can be done again only while the
        // clock still reads as it did before that operation.
        if (!sameClock(taken.before, taken.after) && !clockAsIn(taken.before)) return;
        putBack(taken.after, taken.before);
    }
    m_redo.pop_back();
    m_undo.push_back(taken);
}

namespace {

BoardModel::Time plus(BoardModel::Time t, int seconds)
{
    // Works in total seconds, limited to 0:00 and 59:59. From 0:05, minus ten seconds gives 0:00,
    // and from 59:55, plus ten gives 59:59.
    const int total = std::clamp(t.minutes * 60 + t.seconds + seconds, 0, 59 * 60 + 59);
    return {total / 60, total % 60};
}

int total(BoardModel::Time t)
{
    return t.minutes * 60 + t.seconds;
}

} // namespace

// A correction changes only the round the clocks show, which becomes the current one. A
// round at 00:00 that the clock ran out since `last` takes nothing.
bool BoardModel::applyCorrection(int round, int seconds, const QString &roundNumber, Time &last)
{
    // Refuses when the clocks have gone on to another round; undo() and redo() then keep the entry
    // where it is.
    if (m_shownRound != round) return false;
    const Time now = remaining(round);
    // `last` tells a round that ran out from one that was corrected down to 0:00. After 0:05 is
    // corrected by minus ten, `last` is 0:00 too, so taking it back does add the five seconds. In
    // the run-out case true is still returned, so the entry moves to the other stack.
    if (total(now) == 0 && total(last) != 0) {
        last = now;
        return true;
    }
    const Time t = plus(now, seconds);
    last = t;
    // After Stop in round 1, m_round is 2 while round 1 is still shown. A correction passes 1 here
    // and makes round 1 current again; undo passes the stored 2.
    m_round = roundNumber;
    m_min[size_t(round - 1)] = QString::number(t.minutes);
    m_sec[size_t(round - 1)] = QString::number(t.seconds);
    // Red from 0:10 down to 0:01, as the running clock shows it, and white at 0:00.
    setClockColour(t.minutes == 0 && t.seconds >= 1 && t.seconds <= 10 ? SignalRed : kWhite);
    renderClock(t);
    return true;
}

void BoardModel::correct(int seconds)
{
    if (m_kataBout || m_timer) return;
    const int n = m_shownRound;
    const Time old = remaining(n);
    // Corrects the round on show, which is not necessarily the one m_round names.
    const Time t = plus(old, seconds);
    // At either end nothing is written.
    if (total(t) == total(old)) return;
    const QString roundBefore = m_round;
    // The seconds really applied, not those asked for: plus ten from 59:55 is stored as 4, so that
    // undo returns to 59:55 exactly.
    const int difference = total(t) - total(old);
    Time last = old;
    operation([&] { applyCorrection(n, difference, QString::number(n), last); });
    // Safe to take as this correction's entry because the total differs, so a minute or second
    // string has changed and operation() has pushed one. Without the early return above, this
    // could be an older entry or an empty stack.
    Taken &taken = m_undo.back();
    taken.correction = difference;
    taken.correctedRound = n;
    taken.roundBefore = roundBefore;
    taken.last = last;
}

// Input rules.

void BoardModel::CB_kataClick()
{
    // Unticking CB_kata ticks CB_kumite, whose handler asks for CB_kata to be off, finds it so and
    // stops there. Either way exactly one of the two ends up ticked, and each panel flag ends up
    // opposite to the box of its own name.
    if (checkedOf(Control::CB_kata)) {
        m_consoleKataPanel = false;
        m_consoleKumitePanel = true;
        setChecked(Control::CB_kumite, false);
    } else {
        m_consoleKataPanel = true;
        m_consoleKumitePanel = false;
        setChecked(Control::CB_kumite, true);
    }
}

void BoardModel::CB_kumiteClick()
{
    if (checkedOf(Control::CB_kumite)) {
        m_consoleKataPanel = true;
        m_consoleKumitePanel = false;
        setChecked(Control::CB_kata, false);
    } else {
        // The panel flags are left to CB_kataClick(), which this call triggers.
        setChecked(Control::CB_kata, true);
    }
}

void BoardModel::CB_time_4Click()
{
    if (checkedOf(Control::CB_time_4)) {
        m_editEnabled[size_t(Edit::Time_Round_4)] = true;
    } else {
        m_editEnabled[size_t(Edit::Time_Round_4)] = false;
        // The value 0 makes preset(4) give 0:00, and with that the clock does not go on from round
        // 3 to round 4.
        edit(Edit::Time_Round_4) = QString::number(0);
    }
}

void BoardModel::RB_Begin_roundClick()
{
    if (!checkedOf(Control::RB_Begin_round)) return;
    // Also brings the continue inputs back after a continued bout start, which selects this button
    // at its end.
    m_proceedIndex = 0;
    m_proceedEnabled = false;
    edit(Edit::E_Proceed_min) = QString::number(0);
    m_editEnabled[size_t(Edit::E_Proceed_min)] = false;
    edit(Edit::E_Proceed_sec) = QString::number(0);
    m_editEnabled[size_t(Edit::E_Proceed_sec)] = false;
}

void BoardModel::RB_Proceed_roundClick()
{
    // Only enables the inputs; their values stay at what RB_Begin_roundClick() or the constructor
    // left, until the operator changes them.
    if (!checkedOf(Control::RB_Proceed_round)) return;
    m_proceedEnabled = true;
    m_editEnabled[size_t(Edit::E_Proceed_min)] = true;
    m_editEnabled[size_t(Edit::E_Proceed_sec)] = true;
}

// Scores and penalties.

void BoardModel::scoreBoxClick(int index)
{
    const Look &look = lookOf(index);
    Cell &cell = m_scoreCells[size_t(index)];
    // checkedOf() already holds the new state here, as setChecked() stores it before calling the
    // handler.
    if (checkedOf(Control(kFirstScore + index)))
        cell = {look.litFill, look.litText};
    else
        cell = {look.unlitFill, look.unlitText};
    showBoard();
}

// The clock.

QString BoardModel::clockText(Time t) const
{
    // Both numbers are padded to two digits, so 1 minute 5 seconds becomes 01:05 with a colon as
    // separator.
    return QStringLiteral("%1%2%3")
        .arg(t.minutes, 2, 10, QLatin1Char('0'))
        .arg(m_separator)
        .arg(t.seconds, 2, 10, QLatin1Char('0'));
}

void BoardModel::renderClock(Time t)
{
    m_time = clockText(t);
    m_bTime = clockText(t);
}

void BoardModel::setClockColour(Colour c)
{
    m_timeColour = c;
    m_bTimeColour = c;
}

BoardModel::Time BoardModel::remaining(int round) const
{
    // The round's caption strings are the only store of its time; the clock reads them back on
    // each tick. Rounds count from 1, the arrays from 0.
    return {m_min[size_t(round - 1)].toInt(), m_sec[size_t(round - 1)].toInt()};
}

void BoardModel::Timer_roundTimer()
{
    const int n = m_round.toInt();
    Time t = remaining(n);
    // Set from the round that was current when the tick began, so a tick that ends round 1 still
    // shows round 1 at 00:00 while m_round already names round 2.
    m_shownRound = n;
    QString &minutes = m_min[size_t(n - 1)];
    QString &seconds = m_sec[size_t(n - 1)];
    if (t.seconds > 0) {
        // Tested before the second is taken off, so red first appears together with 00:10.
        if (t.seconds == 11 && t.minutes == 0) setClockColour(SignalRed);
        // The gong sounds on the step from 00:01 to 00:00. The round itself ends one tick later,
        // so a round of 2:00 needs 120 ticks to reach zero and a 121st to end.
        if (t.seconds == 1 && t.minutes == 0) ++m_gongs;
        t.seconds -= 1;
        minutes = QString::number(t.minutes);
        seconds = QString::number(t.seconds);
    } else if (t.minutes > 0) {
        t.minutes -= 1;
        t.seconds = 59;
        minutes = QString::number(t.minutes);
        seconds = QString::number(59);
    } else {
        // The clock stops at each round's end and has to be started again for the next round, with
        // a whole first second because m_ran is cleared.
        m_timer = false;
        m_ran = 0;
        switch (n) {
        case 1:
        case 2:
            m_round = QString::number(n + 1);
            setClockColour(kWhite);
            break;
        case 3:
            // Round 4 follows only if it has minutes. The presets give it either 0:00 or at least
            // a full minute, so looking at the minutes is enough for them. Otherwise round 3 stays
            // current and the clock keeps its colour.
            if (m_min[3].toInt() != 0) {
                m_round = QString::number(4);
                setClockColour(kWhite);
            }
            break;
        case 4:
            setClockColour(kWhite);
            break;
        }
    }
    renderClock(t);
}

void BoardModel::extraTimeSwitch(int n)
{
    // Only the current round can be switched on. In round 1, ticking ChBox_Round_3 comes here,
    // unticks the box, and the handler nested in that finds it already off and returns.
    if (m_round != QString::number(n)) {
        setChecked(Control(int(Control::ChBox_Round_1) + n - 1), false);
        return;
    }
    // Reached whichever way the box went: while the round is current, unticking its box also
    // leaves the round lit.
    m_lineColour[size_t(n - 1)] = kWhite;
    const Time t = remaining(n);
    // The three-round column has no cell for round 4.
    if (n <= 3) m_round3[size_t(n - 1)] = {kRound.litFill, kRound.litText};
    m_round4[size_t(n - 1)] = {kRound.litFill, kRound.litText};
    renderClock(t);
    m_shownRound = n;
}

// The bout start.

void BoardModel::SB_Begin_PoedinokClick()
{
    // Continue inputs that are not valid start nothing.
    int continuedRound = 0;
    Time continuedTime{0, 0};
    const bool continued = !checkedOf(Control::RB_Begin_round);
    // Must come before the first write: the state is then unchanged, and operation() keeps no
    // entry for the refused start.
    if (continued && !continuation(continuedRound, continuedTime)) return;
    // A bout begins at rest: the clock stopped, the extra times off on both windows.
    m_timer = false;
    // Every cell unlit, every box unchecked; a checked box runs its own operation.
    for (int i = 0; i < 12; ++i) {
        // Written for each cell, since an unchecked box would not run its operation and could
        // leave other colours behind. For a checked box, scoreBoxClick() then writes the same two
        // colours again.
        m_scoreCells[size_t(i)] = {BoardNavy, lookOf(i).unlitText};
        setChecked(Control(kFirstScore + i), false);
    }
    m_bLiteraColour = SignalRed;
    // Main time lit, extra times unlit, in both columns; on the console the extra times'
    // boxes unticked, without their switch, and their lines grey.
    for (size_t i = 0; i < m_round3.size(); ++i)
        m_round3[i] = i == 0 ? Cell{kRound.litFill, kRound.litText}
                             : Cell{kRound.unlitFill, kRound.unlitText};
    for (size_t i = 0; i < m_round4.size(); ++i)
        m_round4[i] = i == 0 ? Cell{kRound.litFill, kRound.litText}
                             : Cell{kRound.unlitFill, kRound.unlitText};
    for (int round = 2; round <= 4; ++round) {
        // setChecked() would call extraTimeSwitch(), and as m_round still names the previous
        // bout's round, that could light the round just switched off.
        checkedOf(Control(int(Control::ChBox_Round_1) + round - 1)) = false;
        m_lineColour[size_t(round - 1)] = kGray;
    }
    // Both buttons are disabled until a bout has been started, and click() ignores them until
    // then.
    m_openEnabled = m_closeEnabled = true;
    m_bTitle = edit(Edit::E_Name_turnir);
    m_bDates = edit(Edit::E_Date_turnir);
    m_bLitera = edit(Edit::E_Litera);
    m_bThreeRoundColour = BoardNavy;
    m_litera = edit(Edit::E_Litera);
    // The bout number, zero-padded by its length; other lengths write nothing.
    const QString n = edit(Edit::E_Number);
    // So "7" becomes "007" and "42" becomes "042".
    if (n.size() == 1)
        m_bNumber = m_number = QStringLiteral("00") + n;
    else if (n.size() == 2)
        m_bNumber = m_number = QStringLiteral("0") + n;
    else if (n.size() == 3)
        m_bNumber = m_number = n;
    m_siroLastname = m_bSiroLastname = edit(Edit::E_siro_Lastname);
    m_siroRegion = m_bSiroRegion = edit(Edit::E_siro_Region);
    m_akaLastname = m_bAkaLastname = edit(Edit::E_aka_Lastname);
    m_akaRegion = m_bAkaRegion = edit(Edit::E_aka_Region);
    // Two separate tests.
    if (checkedOf(Control::CB_kata)) {
        m_bKataVisible = true;
        m_bKataCaption = edit(Edit::E_kata);
    }
    if (checkedOf(Control::CB_kumite)) m_bKataVisible = false;
    // Freezes the kind of bout for the clock's controls: changing CB_kata or CB_kumite later
    // affects only the next start.
    m_kataBout = m_bKataVisible;
    m_bThreeRoundVisible = !checkedOf(Control::CB_time_4);
    setClockColour(kWhite);
    m_ran = 0;
    // Round presets, in begin mode only.
    std::optional<Time> clock;
    if (!continued) {
        m_round = QString::number(1);
        for (int round = 1; round <= 4; ++round) {
            const std::optional<Time> p = preset(round);
            // A round without a preset keeps the minutes and seconds it already had.
            if (!p) continue;
            m_min[size_t(round - 1)] = QString::number(p->minutes);
            m_sec[size_t(round - 1)] = QString::number(p->seconds);
            if (round == 1) clock = remaining(1);
        }
    }
    // Without a preset: the time of the round that L_Round names.
    m_shownRound = m_round.toInt();
    // In begin mode without a preset for round 1, this shows what that round had left, such as
    // 00:40. In continue mode the text is provisional, as continueBout() renders the typed time
    // next.
    renderClock(clock ? *clock : remaining(m_shownRound));
    if (continued) {
        // Uses the values read at the top, so resetting the inputs right after it loses nothing.
        continueBout(continuedRound, continuedTime);
        // Used once: begin mode again, which resets the continue inputs.
        select(Control::RB_Begin_round);
    }
    showBoard();
}

std::optional<BoardModel::Time> BoardModel::preset(int round) const
{
    // Any text other than the codes below gives no preset; "1,5", with a comma, means 1:30.
    const QString code = edit(Edit(int(Edit::Time_Round_1) + round - 1));
    if (code == u"3") return Time{3, 0};
    if (code == u"2") return Time{2, 0};
    if (code == u"1,5") return Time{1, 30};
    if (code == u"1") return Time{1, 0};
    // The code 0 depends on the round: rounds 2 and 3 get a minute, round 4 gets no time, and
    // round 1 falls through to no preset.
    if (code == u"0" && round > 1) return round == 4 ? Time{0, 0} : Time{1, 0};
    return std::nullopt;
}

// The continue inputs: the round chosen and the minutes and seconds typed (one or two
// digits, 0 to 59). The third extra time needs the four-round column.
bool BoardModel::continuation(int &round, Time &time) const
{
    const auto value = [](const QString &text) -> std::optional<int> {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
        // The edits have no length limit in type(), so the form is checked here: "7" and "07"
        // pass, while an empty text or "123" is refused, as is 60 by the range test below.
        if (!digits.match(text).hasMatch()) return std::nullopt;
        const int v = text.toInt();
        if (v > 59) return std::nullopt;
        return v;
    };
    const auto minutes = value(edit(Edit::E_Proceed_min));
    const auto seconds = value(edit(Edit::E_Proceed_sec));
    if (!minutes || !seconds) return false;
    round = m_proceedIndex + 1;
    if (round == 4 && !m_checked[size_t(Control::CB_time_4)]) return false;
    time = {*minutes, *seconds};
    return true;
}

// The round chosen goes on with the time typed; the rounds before it have run out, those
// after it get their presets. Lit as the extra-time switches light them, their boxes ticked.
void BoardModel::continueBout(int n, Time time)
{
    m_round = QString::number(n);
    for (int round = 1; round <= 4; ++round) {
        std::optional<Time> t;
        // Continuing round 3 at 0:45 sets rounds 1 and 2 to 0:00, round 3 to 0:45 and round 4 to
        // its preset.
        if (round < n)
            t = Time{0, 0};
        else if (round == n)
            t = time;
        else
            t = preset(round);
        if (!t) continue;
        m_min[size_t(round - 1)] = QString::number(t->minutes);
        m_sec[size_t(round - 1)] = QString::number(t->seconds);
    }
    for (int round = 2; round <= n; ++round) {
        m_lineColour[size_t(round - 1)] = kWhite;
        if (round <= 3) m_round3[size_t(round - 1)] = {kRound.litFill, kRound.litText};
        m_round4[size_t(round - 1)] = {kRound.litFill, kRound.litText};
        // Set directly because m_round already names round n: through setChecked(),
        // extraTimeSwitch() would untick the boxes of the rounds before it again.
        checkedOf(Control(int(Control::ChBox_Round_1) + round - 1)) = true;
    }
    const Time t = time;
    setClockColour(t.minutes == 0 && t.seconds >= 1 && t.seconds <= 10 ? SignalRed : kWhite);
    renderClock(t);
    m_shownRound = n;
}

Observation BoardModel::observe() const
{
    Observation o;
    auto put = [&o](const char *window, const std::string &object, const char *property,
                    std::string value) {
        // The window is part of the key because names such as L_Litera and L_Time exist on both
        // windows and would otherwise overwrite each other in the map.
        o[std::string(window) + '.' + object + '.' + property] = std::move(value);
    };
    auto console = [&put](const std::string &object, const char *property, std::string value) {
        put("F_Admin", object, property, std::move(value));
    };
    auto board = [&put](const std::string &object, const char *property, std::string value) {
        put("F_Tablo", object, property, std::move(value));
    };

    for (int i = 0; i < kEditCount; ++i) {
        console(kEditNames[i], "text", text(m_edit[size_t(i)]));
        console(kEditNames[i], "enabled", flag(m_editEnabled[size_t(i)]));
    }
    console("UpDown_Number", "position", std::to_string(m_position));
    console("CB_Proceed_round", "itemIndex", std::to_string(m_proceedIndex));
    console("CB_Proceed_round", "text", text(kProceedItems[m_proceedIndex]));
    console("CB_Proceed_round", "enabled", flag(m_proceedEnabled));
    for (int i = 0; i < kControlCount; ++i) {
        // Buttons have no checked state to report; their entries in m_checked stay unused.
        if (kindOf(Control(i)) != ControlKind::Button)
            console(nameOf(Control(i)), "checked", flag(m_checked[size_t(i)]));
    }
    console("SB_Open_Tablo", "enabled", flag(m_openEnabled));
    console("SB_Close_Tablo", "enabled", flag(m_closeEnabled));
    console("Panel_kata", "visible", flag(m_consoleKataPanel));
    console("Panel_kumite", "visible", flag(m_consoleKumitePanel));
    console("L_Litera", "caption", text(m_litera));
    console("L_Number", "caption", text(m_number));
    console("L_siro_Lastname", "caption", text(m_siroLastname));
    console("L_siro_Region", "caption", text(m_siroRegion));
    console("L_aka_Lastname", "caption", text(m_akaLastname));
    console("L_aka_Region", "caption", text(m_akaRegion));
    console("L_Round", "caption", text(m_round));
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        console("L_Min_" + k, "caption", text(m_min[size_t(n - 1)]));
        console("L_Sec_" + k, "caption", text(m_sec[size_t(n - 1)]));
        // The three labels of a round share one colour in the model, yet each is reported under
        // its own name.
        for (const char *line : {"L_Min_", "L_Sec_", "L_Round_"})
            console(line + k, "fontColor", hex(m_lineColour[size_t(n - 1)]));
    }
    console("L_Time", "caption", text(m_time));
    console("L_Time", "fontColor", hex(m_timeColour));
    console("Timer_round", "enabled", flag(m_timer));
    console("gong", "sounded", std::to_string(m_gongs));

    board("L_Name_turnir", "caption", text(m_bTitle));
    board("L_Date_turnir", "caption", text(m_bDates));
    board("L_Litera", "caption", text(m_bLitera));
    board("L_Litera", "fontColor", hex(m_bLiteraColour));
    board("L_Number", "caption", text(m_bNumber));
    board("L_siro_Lastname", "caption", text(m_bSiroLastname));
    board("L_siro_Region", "caption", text(m_bSiroRegion));
    board("L_aka_Lastname", "caption", text(m_bAkaLastname));
    board("L_aka_Region", "caption", text(m_bAkaRegion));
    board("L_Time", "caption", text(m_bTime));
    board("L_Time", "fontColor", hex(m_bTimeColour));
    for (int i = 0; i < 12; ++i) {
        board(ScoreBoxes::kAll[size_t(i)].shape, "fill", hex(m_scoreCells[size_t(i)].fill));
        board(ScoreBoxes::kAll[size_t(i)].label, "fontColor", hex(m_scoreCells[size_t(i)].text));
    }
    // Both columns are reported whichever is visible; the visibility of Panel_3_round is an entry
    // of its own.
    for (int i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        board("Shape_round_3_" + k, "fill", hex(m_round3[size_t(i)].fill));
        board("L_round_3_" + k, "fontColor", hex(m_round3[size_t(i)].text));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string k = std::to_string(i + 1);
        board("Shape_round_4_" + k, "fill", hex(m_round4[size_t(i)].fill));
        board("L_round_4_" + k, "fontColor", hex(m_round4[size_t(i)].text));
    }
    board("Panel_kata", "visible", flag(m_bKataVisible));
    board("Panel_kata", "caption", text(m_bKataCaption));
    board("Panel_3_round", "visible", flag(m_bThreeRoundVisible));
    board("Panel_3_round", "color", hex(m_bThreeRoundColour));
    board("window", "visible", flag(m_boardVisible));
    board("window", "expanded", flag(m_boardExpanded));
    return o;
}

} // namespace Model
