// Running a bout: the bout start, the round clock, scores and penalties.
#include "U_Admin.h"

#include "U_Tablo.h"
#include "bouthistory.h"
#include "clocktext.h"
#include "roundclock.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "tevents.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace {

using RoundClock::DurationCode;
using RoundClock::kDurationCodes;
using RoundClock::presetFor;
using RoundClock::Time;

// The two looks of an indicator cell on the board.
struct CellColours
{
    TColor litFill, litText, unlitFill, unlitText;
};

constexpr CellColours kWazaAri{clWhite, BoardNavy, BoardNavy, DimGray};
constexpr CellColours kPenalty{SignalRed, BoardNavy, BoardNavy, DimRed};
constexpr CellColours kRound{clWhite, BoardNavy, BoardNavy, DimGray};

struct Cell
{
    TShape *TF_Tablo::*shape;
    TLabel *TF_Tablo::*label;
};

// A score or penalty: its console box, the box's click handler, its cell on the board, and
// its name in the operator's notes.
struct ScoreBox
{
    TCheckBox *TF_Admin::*box;
    void (TF_Admin::*handler)(QObject *);
    Cell cell;
    const CellColours *colours;
    const char *name;
};

// clang-format off
// The only list of the twelve boxes: it binds their clicks, gives the clearing order and
// puts them in the history of the bout.
const std::array<ScoreBox, 12> kScoreBoxes{{
    {&TF_Admin::ChBox_siro_vadza_ari_1, &TF_Admin::ChBox_siro_vadza_ari_1Click, {&TF_Tablo::S_siro_Vadza_ari_1, &TF_Tablo::L_siro_Vadza_ari_1}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "siro, waza-ari 1")},
    {&TF_Admin::ChBox_siro_vadza_ari_2, &TF_Admin::ChBox_siro_vadza_ari_2Click, {&TF_Tablo::S_siro_Vadza_ari_2, &TF_Tablo::L_siro_Vadza_ari_2}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "siro, waza-ari 2")},
    {&TF_Admin::ChBox_siro_chui, &TF_Admin::ChBox_siro_chuiClick, {&TF_Tablo::S_siro_Chui, &TF_Tablo::L_siro_Chui}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro, chui")},
    {&TF_Admin::ChBox_siro_Genten_1, &TF_Admin::ChBox_siro_Genten_1Click, {&TF_Tablo::S_siro_Genten_1, &TF_Tablo::L_siro_Genten_1}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro, genten 1")},
    {&TF_Admin::ChBox_siro_Genten_2, &TF_Admin::ChBox_siro_Genten_2Click, {&TF_Tablo::S_siro_Genten_2, &TF_Tablo::L_siro_Genten_2}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro, genten 2")},
    {&TF_Admin::ChBox_siro_Genten_3, &TF_Admin::ChBox_siro_Genten_3Click, {&TF_Tablo::S_siro_Genten_3, &TF_Tablo::L_siro_Genten_3}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro, genten 3")},
    {&TF_Admin::ChBox_aka_vadza_ari_1, &TF_Admin::ChBox_aka_vadza_ari_1Click, {&TF_Tablo::S_aka_Vadza_ari_1, &TF_Tablo::L_aka_Vadza_ari_1}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "aka, waza-ari 1")},
    {&TF_Admin::ChBox_aka_vadza_ari_2, &TF_Admin::ChBox_aka_vadza_ari_2Click, {&TF_Tablo::S_aka_Vadza_ari_2, &TF_Tablo::L_aka_Vadza_ari_2}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "aka, waza-ari 2")},
    {&TF_Admin::ChBox_aka_chui, &TF_Admin::ChBox_aka_chuiClick, {&TF_Tablo::S_aka_Chui, &TF_Tablo::L_aka_Chui}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka, chui")},
    {&TF_Admin::ChBox_aka_Genten_1, &TF_Admin::ChBox_aka_Genten_1Click, {&TF_Tablo::S_aka_Genten_1, &TF_Tablo::L_aka_Genten_1}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka, genten 1")},
    {&TF_Admin::ChBox_aka_Genten_2, &TF_Admin::ChBox_aka_Genten_2Click, {&TF_Tablo::S_aka_Genten_2, &TF_Tablo::L_aka_Genten_2}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka, genten 2")},
    {&TF_Admin::ChBox_aka_Genten_3, &TF_Admin::ChBox_aka_Genten_3Click, {&TF_Tablo::S_aka_Genten_3, &TF_Tablo::L_aka_Genten_3}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka, genten 3")},
}};
// clang-format on

// Round cells of the three-round column (1 to 3) and of the four-round column (1 to 4).
const std::array<Cell, 3> kThreeRoundColumn{{
    {&TF_Tablo::Shape_round_3_1, &TF_Tablo::L_round_3_1},
    {&TF_Tablo::Shape_round_3_2, &TF_Tablo::L_round_3_2},
    {&TF_Tablo::Shape_round_3_3, &TF_Tablo::L_round_3_3},
}};
const std::array<Cell, 4> kFourRoundColumn{{
    {&TF_Tablo::Shape_round_4_1, &TF_Tablo::L_round_4_1},
    {&TF_Tablo::Shape_round_4_2, &TF_Tablo::L_round_4_2},
    {&TF_Tablo::Shape_round_4_3, &TF_Tablo::L_round_4_3},
    {&TF_Tablo::Shape_round_4_4, &TF_Tablo::L_round_4_4},
}};

void setCell(TF_Tablo *board, const Cell &cell, const CellColours &c, bool lit)
{
    (board->*cell.shape)->setBrushColor(lit ? c.litFill : c.unlitFill);
    (board->*cell.label)->setFontColor(lit ? c.litText : c.unlitText);
}

// One row of a round's state on the console.
struct RoundLine
{
    TLabel *TF_Admin::*minutes;
    TLabel *TF_Admin::*seconds;
    TLabel *TF_Admin::*caption;
    TEdit *TF_Admin::*duration;
};

const std::array<RoundLine, 4> kRounds{{
    {&TF_Admin::L_Min_1, &TF_Admin::L_Sec_1, &TF_Admin::L_Round_1, &TF_Admin::Time_Round_1},
    {&TF_Admin::L_Min_2, &TF_Admin::L_Sec_2, &TF_Admin::L_Round_2, &TF_Admin::Time_Round_2},
    {&TF_Admin::L_Min_3, &TF_Admin::L_Sec_3, &TF_Admin::L_Round_3, &TF_Admin::Time_Round_3},
    {&TF_Admin::L_Min_4, &TF_Admin::L_Sec_4, &TF_Admin::L_Round_4, &TF_Admin::Time_Round_4},
}};

const RoundLine &roundLine(int n)
{
    if (n < 1 || n > 4)
        throw std::out_of_range(TF_Admin::tr("The round number is not 1 to 4").toStdString());
    return kRounds[size_t(n - 1)];
}

Time remaining(TF_Admin *f, int round)
{
    const RoundLine &line = roundLine(round);
    return {(f->*line.minutes)->caption().toInt(), (f->*line.seconds)->caption().toInt()};
}

void writeRemaining(TF_Admin *f, int round, Time t)
{
    const RoundLine &line = roundLine(round);
    (f->*line.minutes)->setCaption(QString::number(t.minutes));
    (f->*line.seconds)->setCaption(QString::number(t.seconds));
}

void renderClock(TF_Admin *f, Time t)
{
    const QString text = clockText(t.minutes, t.seconds);
    f->L_Time->setCaption(text);
    f->board()->L_Time->setCaption(text);
}

void setClockColour(TF_Admin *f, TColor c)
{
    f->L_Time->setFontColor(c);
    f->board()->L_Time->setFontColor(c);
}

// Red for the last ten seconds, white otherwise: where a time is set rather than counted.
void colourFor(TF_Admin *f, Time t)
{
    setClockColour(f, RoundClock::inLastTenSeconds(t) ? SignalRed : clWhite);
}

// The gong as a round ends. A file that cannot be opened is said here; what goes
// wrong once it is open, the player reports (the console's warning).
void soundGong(TF_Admin *f)
{
    TMediaPlayer *gong = f->board()->MediaPlayer1;
    gong->close();
    try {
        gong->open();
    } catch (const std::exception &e) {
        emit f->warning(TF_Admin::gongSilentMessage(QString::fromUtf8(e.what())));
        return;
    }
    gong->play();
}

// Round n's line on the console and its cells in both of the board's columns lit.
void lightRound(TF_Admin *f, int n)
{
    const RoundLine &line = roundLine(n);
    (f->*line.minutes)->setFontColor(clWhite);
    (f->*line.seconds)->setFontColor(clWhite);
    (f->*line.caption)->setFontColor(clWhite);
    if (n <= 3) setCell(f->board(), kThreeRoundColumn[size_t(n - 1)], kRound, true);
    setCell(f->board(), kFourRoundColumn[size_t(n - 1)], kRound, true);
}

// A round's name in the operator's notes.
QString roundName(int round)
{
    switch (round) {
    case 1:
        return TF_Admin::tr("Main time");
    case 2:
        return TF_Admin::tr("Extra time 1");
    case 3:
        return TF_Admin::tr("Extra time 2");
    default:
        return TF_Admin::tr("Extra time 3");
    }
}

QString switchName(int round)
{
    return TF_Admin::tr("switching on «%1»").arg(roundName(round));
}

// Returns whether the clocks now show round n. A box ticked out of its round springs
// back, and the operator is told why; its second run, for the box set back, says nothing.
bool extraTimeSwitch(TF_Admin *f, int n, TCheckBox *box)
{
    const int current = f->L_Round->caption().toInt();
    if (current != n) {
        if (box->isChecked()) {
            f->showStatus(TF_Admin::tr("«%1» cannot be ticked now: the current round is «%2». "
                                       "An extra time is switched on once the round before it "
                                       "has ended")
                              .arg(roundName(n), roundName(current)));
        }
        box->setChecked(false);
        return false;
    }
    lightRound(f, n);
    renderClock(f, remaining(f, n));
    return true;
}

// The extra-time boxes, in the order of their rounds 2 to 4.
std::array<TCheckBox *, 3> extraTimeBoxes(TF_Admin *f)
{
    return {f->ChBox_Round_2, f->ChBox_Round_3, f->ChBox_Round_4};
}

// Ticked without its click: the caller lights the round itself.
void tickQuietly(TCheckBox *box, bool on)
{
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

// The extra times' boxes unticked and their lines grey on the console, as the bout start
// unlights their cells on the board; no switch runs.
void resetExtraTimeLines(TF_Admin *f)
{
    for (int n = 2; n <= 4; ++n) {
        tickQuietly(extraTimeBoxes(f)[size_t(n - 2)], false);
        const RoundLine &line = roundLine(n);
        for (TLabel *TF_Admin::*l : {line.minutes, line.seconds, line.caption})
            (f->*l)->setFontColor(clGray);
    }
}

// Scores and penalties unlit and their boxes cleared. A box that was checked runs its
// own handler as it is cleared, nested here, which also shows the board.
void clearScores(TF_Admin *f)
{
    for (const ScoreBox &s : kScoreBoxes) {
        setCell(f->board(), s.cell, *s.colours, false);
        (f->*s.box)->setChecked(false);
    }
}

// The main time lit, the extra times unlit, in both round columns.
void resetRoundCells(TF_Tablo *board)
{
    for (size_t i = 0; i < kThreeRoundColumn.size(); ++i)
        setCell(board, kThreeRoundColumn[i], kRound, i == 0);
    for (size_t i = 0; i < kFourRoundColumn.size(); ++i)
        setCell(board, kFourRoundColumn[i], kRound, i == 0);
}

void writeEventAndLetter(TF_Admin *f)
{
    TF_Tablo *board = f->board();
    board->L_Name_turnir->setCaption(f->E_Name_turnir->text());
    board->L_Date_turnir->setCaption(f->E_Date_turnir->text());
    board->L_Litera->setCaption(f->E_Litera->text());
    board->Panel_3_round->setColor(BoardNavy);
    f->L_Litera->setCaption(f->E_Litera->text());
}

// The bout number as three digits; a number of any other length writes nothing.
void writeBoutNumber(TF_Admin *f)
{
    const QString number = f->E_Number->text();
    if (number.size() < 1 || number.size() > 3) return;
    for (TLabel *label : {f->board()->L_Number, f->L_Number})
        label->setCaption(number.rightJustified(3, u'0'));
}

void writeCompetitors(TF_Admin *f)
{
    TF_Tablo *board = f->board();
    for (TLabel *label : {f->L_siro_Lastname, board->L_siro_Lastname})
        label->setCaption(f->E_siro_Lastname->text());
    for (TLabel *label : {f->L_siro_Region, board->L_siro_Region})
        label->setCaption(f->E_siro_Region->text());
    for (TLabel *label : {f->L_aka_Lastname, board->L_aka_Lastname})
        label->setCaption(f->E_aka_Lastname->text());
    for (TLabel *label : {f->L_aka_Region, board->L_aka_Region})
        label->setCaption(f->E_aka_Region->text());
}

// The kata panel for kata, the clock for kumite; the three-round column unless a
// third extra time is on. Two separate tests: with both mode boxes checked the kata
// panel ends hidden.
void choosePanels(TF_Admin *f)
{
    TF_Tablo *board = f->board();
    if (f->CB_kata->isChecked()) {
        board->Panel_kata->show();
        board->Panel_kata->setCaption(f->E_kata->text());
    }
    if (f->CB_kumite->isChecked()) board->Panel_kata->hide();
    board->Panel_3_round->setVisible(!f->CB_time_4->isChecked());
}

// A round's time from its duration code. A code that matches nothing keeps the round's
// previous time, and the round is listed in `kept`.
void presetRound(TF_Admin *f, int round, QStringList &kept)
{
    const QString code = (f->*roundLine(round).duration)->text();
    if (const auto preset = presetFor(code, round)) {
        writeRemaining(f, round, *preset);
    } else {
        const Time t = remaining(f, round);
        kept << TF_Admin::tr("%1: code «%2» not recognised, %3 kept")
                    .arg(roundName(round), code, clockText(t.minutes, t.seconds));
    }
}

// In begin mode: round 1, and each round's time from its duration code. Returns the main
// time when it was preset.
std::optional<Time> presetRounds(TF_Admin *f, QStringList &kept)
{
    std::optional<Time> clock;
    if (!f->RB_Begin_round->isChecked()) return clock;
    f->L_Round->setCaption(QString::number(1));
    for (int round = 1; round <= 4; ++round)
        presetRound(f, round, kept);
    if (presetFor((f->*roundLine(1).duration)->text(), 1)) clock = remaining(f, 1);
    return clock;
}

// Where a continued bout goes on: a round and the time it has left.
struct Continuation
{
    int round;
    Time time;
};

// The continue inputs read; or the note that says which of them is not one and what it
// takes, with that input in `field`.
std::optional<Continuation> readContinuation(TF_Admin *f, QString &refusal, QWidget *&field)
{
    TComboBox *rounds = f->CB_Proceed_round;
    const int index =
        rounds->findText(rounds->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || index > 3) {
        QStringList names;
        for (int i = 0; i < rounds->count(); ++i)
            names << QStringLiteral("«%1»").arg(rounds->itemText(i));
        const QString last = names.takeLast();
        refusal = TF_Admin::tr("Bout not started: there is no round «%1» in the list; choose %2")
                      .arg(rounds->currentText(),
                           TF_Admin::tr("%1 or %2").arg(names.join(QStringLiteral(", ")), last));
        field = rounds;
        return std::nullopt;
    }
    const auto minutes = RoundClock::minutesOrSeconds(f->E_Proceed_min->text());
    if (!minutes) {
        refusal = TF_Admin::tr("Bout not started: the field «min» must hold a number from 0 to 59");
        field = f->E_Proceed_min;
        return std::nullopt;
    }
    const auto seconds = RoundClock::minutesOrSeconds(f->E_Proceed_sec->text());
    if (!seconds) {
        refusal = TF_Admin::tr("Bout not started: the field «sec» must hold a number from 0 to 59");
        field = f->E_Proceed_sec;
        return std::nullopt;
    }
    // The three-round column has no cell for the third extra time.
    if (index == 3 && !f->CB_time_4->isChecked()) {
        refusal = TF_Admin::tr("Bout not started: for «%1» first tick the box of the third "
                               "extra time, before the last «+» of «Регламент»")
                      .arg(roundName(4));
        field = f->CB_time_4;
        return std::nullopt;
    }
    return Continuation{index + 1, Time{*minutes, *seconds}};
}

// A continued bout: its round becomes the current one with the time typed, lit as the
// extra-time switch lights it, with the boxes of the rounds lit ticked; the rounds before
// it have run out, those after it get their presets as a bout start in begin mode gives
// them.
void continueBout(TF_Admin *f, const Continuation &c, QStringList &kept)
{
    f->L_Round->setCaption(QString::number(c.round));
    for (int round = 1; round <= 4; ++round) {
        if (round < c.round)
            writeRemaining(f, round, Time{0, 0});
        else if (round == c.round)
            writeRemaining(f, round, c.time);
        else
            presetRound(f, round, kept);
    }
    for (int round = 2; round <= c.round; ++round) {
        lightRound(f, round);
        tickQuietly(extraTimeBoxes(f)[size_t(round - 2)], true);
    }
    colourFor(f, c.time);
    renderClock(f, c.time);
}

// At 0:11 the clock turns red on both windows, and the sound system is readied (nothing
// is opened yet) so that the gong ten seconds later is not held up by setting it up.
// At 0:01 the gong sounds.
void markLastSeconds(TF_Admin *f, Time t)
{
    if (RoundClock::turnsRed(t)) {
        setClockColour(f, SignalRed);
        f->board()->MediaPlayer1->prepare();
    }
    if (RoundClock::soundsGong(t)) soundGong(f);
}

// A round that has run out: the clock stops, and the next round becomes current with
// a white clock. A fourth round follows the third only when it has minutes of its own;
// otherwise the clock stays red at the third's end. The fourth is the last.
void endRound(TF_Admin *f, int round)
{
    f->Timer_round->setEnabled(false);
    switch (round) {
    case 1:
    case 2:
        f->L_Round->setCaption(QString::number(round + 1));
        setClockColour(f, clWhite);
        break;
    case 3:
        if (f->L_Min_4->caption().toInt() != 0) {
            f->L_Round->setCaption(QString::number(4));
            setClockColour(f, clWhite);
        }
        break;
    default:
        setClockColour(f, clWhite);
        break;
    }
}

// How the history of the bout reads and puts back each kind of property.
using Property = BoutHistory::Property;
using Value = BoutHistory::Value;

Value toValue(const QString &v)
{
    return v;
}
Value toValue(bool v)
{
    return v;
}
template <typename T> std::enable_if_t<std::is_integral_v<T>, Value> toValue(T v)
{
    return qint64(v);
}

template <typename T> T fromValue(const Value &v)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool>)
        return std::get<T>(v);
    else
        return T(std::get<qint64>(v));
}

// A property read by `get` and put back by `set`, each a member or a function of the object.
template <typename Object, typename Get, typename Set>
Property property(Object *o, Get get, Set set, bool clock = false)
{
    using T = std::decay_t<std::invoke_result_t<Get, Object *>>;
    return {[o, get] { return toValue(std::invoke(get, o)); },
            [o, set](const Value &v) { std::invoke(set, o, fromValue<T>(v)); }, nullptr, clock};
}

Property caption(TLabel *l, bool clock = false)
{
    return property(l, &TLabel::caption, &TLabel::setCaption, clock);
}

Property fontColour(TLabel *l)
{
    return property(l, &TLabel::fontColor, &TLabel::setFontColor);
}

// Shown within its window, whether or not the window itself is.
Property shown(QWidget *w)
{
    return property(
        w, [](QWidget *w) { return !w->isHidden(); }, &QWidget::setVisible);
}

// Put back without its click event: taking an operation back runs no handler.
Property checked(TCheckBox *box)
{
    Property p = property(box, &TCheckBox::isChecked, [](TCheckBox *box, bool on) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    });
    p.checkOf = box;
    return p;
}

void addCell(std::vector<Property> &p, TF_Tablo *board, const Cell &cell)
{
    p.push_back(property(board->*cell.shape, &TShape::brushColor, &TShape::setBrushColor));
    p.push_back(fontColour(board->*cell.label));
}

// The choice of begin or continue mode, put back without either button's click event.
Property continueMode(TF_Admin *f)
{
    return property(
        f, [](TF_Admin *f) { return f->RB_Proceed_round->isChecked(); },
        [](TF_Admin *f, bool proceed) {
            const QSignalBlocker quietBegin(f->RB_Begin_round);
            const QSignalBlocker quietProceed(f->RB_Proceed_round);
            (proceed ? f->RB_Proceed_round : f->RB_Begin_round)->setChecked(true);
        });
}

Property enabled(QWidget *w)
{
    return property(w, &QWidget::isEnabled, &QWidget::setEnabled);
}

// Every property that the bout's operations write on either window, each once: what the
// history of the bout keeps and puts back. A property that a handler comes to write is one
// more row here. The timer and the board's visibility are left out on purpose: taking an
// operation back neither starts nor stops the clock, nor shows or hides the board.
// `shownRound` is the console's note of the round whose time the clocks show, `kataBout`
// whether the current bout is a kata.
std::vector<Property> boutProperties(TF_Admin *f, int *shownRound, bool *kataBout)
{
    TF_Tablo *b = f->board();
    std::vector<Property> p;
    // The current bout's texts on both windows.
    for (TLabel *l :
         {f->L_Litera, f->L_Number, f->L_siro_Lastname, f->L_siro_Region, f->L_aka_Lastname,
          f->L_aka_Region, b->L_Name_turnir, b->L_Date_turnir, b->L_Litera, b->L_Number,
          b->L_siro_Lastname, b->L_siro_Region, b->L_aka_Lastname, b->L_aka_Region})
        p.push_back(caption(l));
    p.push_back(fontColour(b->L_Litera));
    // The clock: the round number, every round's remaining time and the colour of its
    // line, the clock's text and colour on both windows, the round it shows. Those that
    // time changes are the clock's values.
    constexpr bool kClock = true;
    p.push_back(caption(f->L_Round, kClock));
    p.push_back(property(
        shownRound, [](int *n) { return *n; }, [](int *n, int v) { *n = v; }, kClock));
    for (const RoundLine &line : kRounds) {
        p.push_back(caption(f->*line.minutes, kClock));
        p.push_back(caption(f->*line.seconds, kClock));
        for (TLabel *TF_Admin::*l : {line.minutes, line.seconds, line.caption})
            p.push_back(fontColour(f->*l));
    }
    for (TLabel *l : {f->L_Time, b->L_Time}) {
        p.push_back(caption(l, kClock));
        p.push_back(fontColour(l));
    }
    // The boxes and the cells they light.
    for (TCheckBox *box : {f->ChBox_Round_2, f->ChBox_Round_3, f->ChBox_Round_4})
        p.push_back(checked(box));
    for (const ScoreBox &s : kScoreBoxes) {
        p.push_back(checked(f->*s.box));
        addCell(p, b, s.cell);
    }
    for (const Cell &cell : kThreeRoundColumn)
        addCell(p, b, cell);
    for (const Cell &cell : kFourRoundColumn)
        addCell(p, b, cell);
    // The kata panel and the round column the bout start chose, and the board buttons it
    // enabled.
    p.push_back(shown(b->Panel_kata));
    p.push_back(property(b->Panel_kata, &TPanel::caption, &TPanel::setCaption));
    p.push_back(shown(b->Panel_3_round));
    p.push_back(property(b->Panel_3_round, &TPanel::color, &TPanel::setColor));
    for (QWidget *button : std::initializer_list<QWidget *>{f->SB_Open_Tablo, f->SB_Close_Tablo})
        p.push_back(enabled(button));
    p.push_back(property(
        kataBout, [](bool *b) { return *b; }, [](bool *b, bool v) { *b = v; }));
    // The continue inputs, which a continued bout start sets back to begin mode: the list's
    // selection before its text, which may be typed over it.
    p.push_back(continueMode(f));
    TComboBox *rounds = f->CB_Proceed_round;
    p.push_back(property(rounds, &TComboBox::currentIndex, [](TComboBox *c, int i) {
        const QSignalBlocker quiet(c);
        c->setCurrentIndex(i);
    }));
    p.push_back(property(rounds, &TComboBox::currentText, [](TComboBox *c, const QString &t) {
        const QSignalBlocker quiet(c);
        c->setEditText(t);
    }));
    for (TEdit *edit : {f->E_Proceed_min, f->E_Proceed_sec}) {
        p.push_back(property(edit, &TEdit::text, [](TEdit *e, const QString &t) {
            const QSignalBlocker quiet(e);
            e->setText(t);
        }));
    }
    for (QWidget *input :
         std::initializer_list<QWidget *>{rounds, f->E_Proceed_min, f->E_Proceed_sec})
        p.push_back(enabled(input));
    return p;
}

} // namespace

void TF_Admin::SB_Begin_PoedinokClick(QObject *)
{
    // Continue inputs that are not one leave both windows as they are: the operator puts
    // them right and presses again.
    std::optional<Continuation> continuation;
    if (!RB_Begin_round->isChecked()) {
        QString refusal;
        QWidget *field = nullptr;
        continuation = readContinuation(this, refusal, field);
        if (!continuation) {
            showStatus(refusal);
            field->setFocus();
            return;
        }
    }
    const BoutHistory::Operation operation(history(), [this] {
        return tr("bout start %1 %2").arg(L_Litera->caption(), L_Number->caption());
    });
    // A bout begins at rest: the clock stopped, the extra times switched off on both windows.
    Timer_round->setEnabled(false);
    m_second.discard();
    clearScores(this);
    board()->L_Litera->setFontColor(SignalRed);
    resetRoundCells(board());
    resetExtraTimeLines(this);
    SB_Open_Tablo->setEnabled(true);
    SB_Close_Tablo->setEnabled(true);
    writeEventAndLetter(this);
    writeBoutNumber(this);
    writeCompetitors(this);
    choosePanels(this);
    m_kataBout = !board()->Panel_kata->isHidden();
    setClockColour(this, clWhite);
    QStringList notes;
    const std::optional<Time> clock = presetRounds(this, notes);
    // Without a preset the clock shows what the next tick counts down from.
    m_shownRound = L_Round->caption().toInt();
    renderClock(this, clock ? *clock : remaining(this, m_shownRound));
    if (continuation) {
        continueBout(this, *continuation, notes);
        m_shownRound = continuation->round;
        // A continue is used once: the next bout begins, unless the operator chooses again.
        RB_Begin_round->setChecked(true);
        notes.prepend(tr("Bout continued: %1 from %2; «начало поединка» is selected again")
                          .arg(roundName(continuation->round),
                               clockText(continuation->time.minutes, continuation->time.seconds)));
    }
    board()->Show();
    // The bout runs as it is; the operator learns which rounds kept an old time and how the
    // continue inputs were taken. Said last, so that a note the show brings does not cover it.
    if (!notes.isEmpty()) showStatus(notes.join(QStringLiteral("; ")));
}

void TF_Admin::checkDurationCode(int round)
{
    TEdit *edit = this->*roundLine(round).duration;
    QStringList codes;
    for (const DurationCode &c : kDurationCodes) {
        if (const auto &t = c.preset[size_t(round - 1)])
            codes << tr("%1 gives %2")
                         .arg(QString::fromUtf16(c.code), clockText(t->minutes, t->seconds));
    }
    QString tip = tr("Duration codes: %1").arg(codes.join(QStringLiteral(", ")));
    const bool known = presetFor(edit->text(), round).has_value();
    if (!known) {
        tip =
            tr("The code «%1» is not recognised: the bout start keeps this round's previous time.")
                .arg(edit->text()) +
            u'\n' + tip;
    }
    edit->setToolTip(tip);
    edit->setStyleSheet(known ? QString()
                              : QStringLiteral("QLineEdit { border: 2px solid #d01010; }"));
}

void TF_Admin::checkGong()
{
    // A test gong in a running round would be taken for the round's end.
    if (Timer_round->enabled()) return;
    TMediaPlayer *gong = board()->MediaPlayer1;
    // Failures are said by the gong's own path; a start is said here, for this check only,
    // and so is a check whose gong had not begun when the next one called it off.
    const bool pending = gong->state() == TMediaPlayer::State::Playing;
    gong->close();
    if (pending) showStatus(tr("Gong check: no sound yet when the next check began"));
    auto started = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    auto late = std::make_shared<QMetaObject::Connection>();
    const auto done = [started, failed, late] {
        QObject::disconnect(*started);
        QObject::disconnect(*failed);
        QObject::disconnect(*late);
    };
    *started = connect(gong, &TMediaPlayer::playbackStarted, this, [this, gong, done] {
        done();
        showStatus(gongStartedMessage(QDir::toNativeSeparators(gong->openedPath())));
    });
    *failed = connect(gong, &TMediaPlayer::playbackFailed, this, done);
    *late = connect(gong, &TMediaPlayer::playbackLate, this, done);
    soundGong(this);
    if (!gong->isOpen()) done();
}

std::chrono::nanoseconds TF_Admin::second() const
{
    return std::chrono::milliseconds(Timer_round->interval());
}

bool TF_Admin::clockRefusedInKata()
{
    if (!m_kataBout) return false;
    showStatus(tr("Kata: the board shows no clock, so the clock's keys and buttons do nothing"));
    return true;
}

// The first tick comes when the second begun before the pause is complete. After a round's
// end or a stop, the round that runs is the round the board lights: an extra time whose box
// is not ticked is switched on first, as its box switches it on.
void TF_Admin::SB_BeginClick(QObject *)
{
    if (clockRefusedInKata()) return;
    if (!Timer_round->enabled()) {
        const int round = L_Round->caption().toInt();
        if (round >= 2 && round <= 4) {
            TCheckBox *box = extraTimeBoxes(this)[size_t(round - 2)];
            if (!box->isChecked()) box->setChecked(true);
        }
    }
    Timer_round->switchOn(m_second.firstInterval(second()));
}

void TF_Admin::SB_PauseClick(QObject *)
{
    if (clockRefusedInKata()) return;
    if (!Timer_round->enabled()) return;
    Timer_round->setEnabled(false);
    m_second.pause(second(), Timer_round->left());
}

void TF_Admin::SB_StopClick(QObject *)
{
    if (clockRefusedInKata()) return;
    m_stopAsked.reset();
    const int from = L_Round->caption().toInt();
    const BoutHistory::Operation operation(
        history(), [from] { return tr("early end of «%1»").arg(roundName(from)); });
    Timer_round->setEnabled(false);
    m_second.discard();
    int n = L_Round->caption().toInt();
    if (n < 4) ++n;
    L_Round->setCaption(QString::number(n));
    // The round changes where the board does not show it yet: Start switches it on.
    showStatus(n == from ? tr("«%1» ended early").arg(roundName(from))
                         : tr("«%1» ended early; F5 runs «%2»").arg(roundName(from), roundName(n)));
}

void TF_Admin::stopKey()
{
    if (clockRefusedInKata()) return;
    const auto now = Timer_round->now();
    if (m_stopAsked && now - *m_stopAsked <= kStopAgain) {
        SB_Stop->click();
        return;
    }
    m_stopAsked = now;
    showStatus(tr("F7 again to end the round early"));
}

void TF_Admin::stopKeyHeld()
{
    if (m_stopAsked) SB_Stop->click();
}

void TF_Admin::Timer_roundTimer(QObject *)
{
    const int round = L_Round->caption().toInt();
    Time t = remaining(this, round);
    m_shownRound = round;
    if (t.seconds <= 0 && t.minutes <= 0) {
        // A round's end can be taken back; the seconds that pass cannot.
        const BoutHistory::Operation operation(
            history(), [round] { return tr("end of «%1»").arg(roundName(round)); });
        endRound(this, round);
        m_second.discard();
        renderClock(this, t);
        return;
    }
    // Before the count goes down: the gong sounds as 0:01 turns to 0:00.
    markLastSeconds(this, t);
    t = RoundClock::countDown(t);
    writeRemaining(this, round, t);
    renderClock(this, t);
}

void TF_Admin::ChBox_Round_2Click(QObject *)
{
    const BoutHistory::Operation operation(
        history(), [] { return switchName(2); }, ChBox_Round_2);
    if (extraTimeSwitch(this, 2, ChBox_Round_2)) m_shownRound = 2;
}

void TF_Admin::ChBox_Round_3Click(QObject *)
{
    const BoutHistory::Operation operation(
        history(), [] { return switchName(3); }, ChBox_Round_3);
    if (extraTimeSwitch(this, 3, ChBox_Round_3)) m_shownRound = 3;
}

void TF_Admin::ChBox_Round_4Click(QObject *)
{
    const BoutHistory::Operation operation(
        history(), [] { return switchName(4); }, ChBox_Round_4);
    if (extraTimeSwitch(this, 4, ChBox_Round_4)) m_shownRound = 4;
}

// Scores and penalties: the box's cell follows the box, and the board is shown.
void TF_Admin::scoreBoxClick(void (TF_Admin::*handler)(QObject *))
{
    for (const ScoreBox &s : kScoreBoxes) {
        if (s.handler != handler) continue;
        TCheckBox *box = this->*s.box;
        const BoutHistory::Operation operation(
            history(),
            [box, name = s.name] {
                return (box->isChecked() ? tr("tick «%1»") : tr("untick «%1»")).arg(tr(name));
            },
            box);
        setCell(board(), s.cell, *s.colours, box->isChecked());
        board()->Show();
    }
}

void TF_Admin::connectScoreBoxes()
{
    for (const ScoreBox &s : kScoreBoxes) {
        TCheckBox *box = this->*s.box;
        Events::onClick(box, this, [this, box, handler = s.handler] { (this->*handler)(box); });
    }
}

void TF_Admin::ChBox_aka_vadza_ari_1Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_vadza_ari_1Click);
}
void TF_Admin::ChBox_aka_vadza_ari_2Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_vadza_ari_2Click);
}
void TF_Admin::ChBox_siro_vadza_ari_1Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_vadza_ari_1Click);
}
void TF_Admin::ChBox_siro_vadza_ari_2Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_vadza_ari_2Click);
}
void TF_Admin::ChBox_aka_chuiClick(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_chuiClick);
}
void TF_Admin::ChBox_siro_chuiClick(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_chuiClick);
}
void TF_Admin::ChBox_aka_Genten_1Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_Genten_1Click);
}
void TF_Admin::ChBox_aka_Genten_2Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_Genten_2Click);
}
void TF_Admin::ChBox_aka_Genten_3Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_aka_Genten_3Click);
}
void TF_Admin::ChBox_siro_Genten_1Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_Genten_1Click);
}
void TF_Admin::ChBox_siro_Genten_2Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_Genten_2Click);
}
void TF_Admin::ChBox_siro_Genten_3Click(QObject *)
{
    scoreBoxClick(&TF_Admin::ChBox_siro_Genten_3Click);
}

// Taking back and doing again.

void TF_Admin::makeHistory()
{
    m_history = std::make_unique<BoutHistory>(boutProperties(this, &m_shownRound, &m_kataBout));
}

namespace {

// The score or penalty box of the operation that the step would take next, if it is one.
const ScoreBox *nextScoreBox(TF_Admin *f, const BoutHistory &history, bool undo)
{
    const QObject *toggled = history.nextToggled(undo);
    for (const ScoreBox &s : kScoreBoxes) {
        if (toggled && f->*s.box == toggled) return &s;
    }
    return nullptr;
}

// Undo and redo alike: refused while the clock runs, since the time an operation wrote
// would be stale at once; a score box can be set right by its own click meanwhile. The
// outcome is told in the status line in the step's own words.
void stepHistory(TF_Admin *f, BoutHistory &history, bool undo, const QString &done,
                 const QString &nothing, const QString &clockMoved)
{
    if (f->Timer_round->enabled()) {
        if (const ScoreBox *s = nextScoreBox(f, history, undo)) {
            const bool ticked = (f->*s->box)->isChecked();
            f->showStatus((ticked ? TF_Admin::tr("The clock is running: F8 and Shift+F8 work "
                                                 "with it paused (F6). The box «%1» can be "
                                                 "unticked now")
                                  : TF_Admin::tr("The clock is running: F8 and Shift+F8 work "
                                                 "with it paused (F6). The box «%1» can be "
                                                 "ticked now"))
                              .arg(TF_Admin::tr(s->name)));
        } else {
            f->showStatus(
                TF_Admin::tr("The clock is running: pause it first (F6) to undo or redo"));
        }
        return;
    }
    const BoutHistory::Result r = undo ? history.undo() : history.redo();
    switch (r.outcome) {
    case BoutHistory::Outcome::Done:
        f->showStatus(done.arg(r.name));
        break;
    case BoutHistory::Outcome::Nothing:
        f->showStatus(nothing);
        break;
    case BoutHistory::Outcome::ClockMoved:
        f->showStatus(clockMoved.arg(r.name));
        break;
    }
}

} // namespace

void TF_Admin::undo()
{
    stepHistory(this, history(), true, tr("Undone: %1"), tr("Nothing to undo"),
                tr("Not undone: %1 — the clock has run since. Correct the time instead with "
                   "Ctrl+↑ / Ctrl+↓"));
}

void TF_Admin::redo()
{
    stepHistory(this, history(), false, tr("Redone: %1"), tr("Nothing to redo"),
                tr("Not redone: %1 — the clock has run since. Correct the time instead with "
                   "Ctrl+↑ / Ctrl+↓"));
}

// A referee's correction, with the clock stopped, of the round whose time the clocks
// show: after a round ran out or was stopped that is the ended round, which becomes the
// current one again. The clock is rendered as a tick renders it; no gong, whatever the
// time. Taken back and done again as its difference from the time shown then.
void TF_Admin::correctTime(int seconds)
{
    if (clockRefusedInKata()) return;
    if (Timer_round->enabled()) {
        showStatus(tr("The clock is running: pause it first (F6) to correct the time"));
        return;
    }
    const int round = m_shownRound;
    const int roundBefore = L_Round->caption().toInt();
    const Time before = remaining(this, round);
    const Time after = RoundClock::corrected(before, seconds);
    const QString from = clockText(before.minutes, before.seconds);
    const QString to = clockText(after.minutes, after.seconds);
    if (after == before) {
        showStatus(tr("Time not corrected: allowed from %1 to %2")
                       .arg(clockText(0, 0),
                            clockText(RoundClock::kLatest.minutes, RoundClock::kLatest.seconds)));
        return;
    }
    const int difference = after.total() - before.total();
    {
        BoutHistory::Operation operation(
            history(), [from, to] { return tr("time correction %1 → %2").arg(from, to); });
        // The time the clocks showed when the correction was last done or taken back.
        auto last = std::make_shared<Time>(after);
        operation.byDifference([this, round, roundBefore, difference, last](int sign) {
            return applyCorrection(round, sign * difference, sign < 0 ? roundBefore : round, *last);
        });
        Time done = before;
        applyCorrection(round, difference, round, done);
    }
    showStatus(tr("Time corrected: %1 → %2").arg(from, to));
}

std::optional<QString> TF_Admin::applyCorrection(int round, int seconds, int roundNumber,
                                                 Time &last)
{
    if (m_shownRound != round) return std::nullopt;
    const Time now = remaining(this, round);
    // Run out by the clock since: time that ran is not put back, nor is a finished round
    // given seconds again.
    if (now == Time{0, 0} && last != now) {
        last = now;
        return tr("time correction of «%1», which has run out since, so its time stays %2")
            .arg(roundName(round), clockText(0, 0));
    }
    const Time t = RoundClock::corrected(now, seconds);
    L_Round->setCaption(QString::number(roundNumber));
    writeRemaining(this, round, t);
    colourFor(this, t);
    renderClock(this, t);
    last = t;
    return tr("time correction %1 → %2")
        .arg(clockText(now.minutes, now.seconds), clockText(t.minutes, t.seconds));
}
