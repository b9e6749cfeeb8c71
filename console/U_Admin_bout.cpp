// Running a bout: the bout start, the round clock, scores and penalties.
#include "U_Admin.h"

#include "U_Tablo.h"
#include "bouthistory.h"
#include "clocktext.h"
#include "tcheckbox.h"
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

namespace {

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
    {&TF_Admin::ChBox_siro_vadza_ari_1, &TF_Admin::ChBox_siro_vadza_ari_1Click, {&TF_Tablo::S_siro_Vadza_ari_1, &TF_Tablo::L_siro_Vadza_ari_1}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "siro: waza-ari 1")},
    {&TF_Admin::ChBox_siro_vadza_ari_2, &TF_Admin::ChBox_siro_vadza_ari_2Click, {&TF_Tablo::S_siro_Vadza_ari_2, &TF_Tablo::L_siro_Vadza_ari_2}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "siro: waza-ari 2")},
    {&TF_Admin::ChBox_siro_chui, &TF_Admin::ChBox_siro_chuiClick, {&TF_Tablo::S_siro_Chui, &TF_Tablo::L_siro_Chui}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro: chui")},
    {&TF_Admin::ChBox_siro_Genten_1, &TF_Admin::ChBox_siro_Genten_1Click, {&TF_Tablo::S_siro_Genten_1, &TF_Tablo::L_siro_Genten_1}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro: genten 1")},
    {&TF_Admin::ChBox_siro_Genten_2, &TF_Admin::ChBox_siro_Genten_2Click, {&TF_Tablo::S_siro_Genten_2, &TF_Tablo::L_siro_Genten_2}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro: genten 2")},
    {&TF_Admin::ChBox_siro_Genten_3, &TF_Admin::ChBox_siro_Genten_3Click, {&TF_Tablo::S_siro_Genten_3, &TF_Tablo::L_siro_Genten_3}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "siro: genten 3")},
    {&TF_Admin::ChBox_aka_vadza_ari_1, &TF_Admin::ChBox_aka_vadza_ari_1Click, {&TF_Tablo::S_aka_Vadza_ari_1, &TF_Tablo::L_aka_Vadza_ari_1}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "aka: waza-ari 1")},
    {&TF_Admin::ChBox_aka_vadza_ari_2, &TF_Admin::ChBox_aka_vadza_ari_2Click, {&TF_Tablo::S_aka_Vadza_ari_2, &TF_Tablo::L_aka_Vadza_ari_2}, &kWazaAri, QT_TRANSLATE_NOOP("TF_Admin", "aka: waza-ari 2")},
    {&TF_Admin::ChBox_aka_chui, &TF_Admin::ChBox_aka_chuiClick, {&TF_Tablo::S_aka_Chui, &TF_Tablo::L_aka_Chui}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka: chui")},
    {&TF_Admin::ChBox_aka_Genten_1, &TF_Admin::ChBox_aka_Genten_1Click, {&TF_Tablo::S_aka_Genten_1, &TF_Tablo::L_aka_Genten_1}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka: genten 1")},
    {&TF_Admin::ChBox_aka_Genten_2, &TF_Admin::ChBox_aka_Genten_2Click, {&TF_Tablo::S_aka_Genten_2, &TF_Tablo::L_aka_Genten_2}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka: genten 2")},
    {&TF_Admin::ChBox_aka_Genten_3, &TF_Admin::ChBox_aka_Genten_3Click, {&TF_Tablo::S_aka_Genten_3, &TF_Tablo::L_aka_Genten_3}, &kPenalty, QT_TRANSLATE_NOOP("TF_Admin", "aka: genten 3")},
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
    if (n < 1 || n > 4) throw std::out_of_range("The round number is not 1 to 4");
    return kRounds[size_t(n - 1)];
}

struct Time
{
    int minutes, seconds;
};

// Every round-duration code with the time it presets in rounds 1 to 4, in the order the
// bout start tests them. "0" is no code of the main time.
struct DurationCode
{
    const char16_t *code;
    std::array<std::optional<Time>, 4> preset;
};

// clang-format off
const std::array<DurationCode, 5> kDurationCodes{{
    {u"3",   {Time{3, 0},  Time{3, 0},  Time{3, 0},  Time{3, 0}}},
    {u"2",   {Time{2, 0},  Time{2, 0},  Time{2, 0},  Time{2, 0}}},
    {u"1,5", {Time{1, 30}, Time{1, 30}, Time{1, 30}, Time{1, 30}}},
    {u"1",   {Time{1, 0},  Time{1, 0},  Time{1, 0},  Time{1, 0}}},
    {u"0",   {std::nullopt, Time{1, 0}, Time{1, 0},  Time{0, 0}}},
}};
// clang-format on

// The preset of a round-duration code, compared with the whole text as it stands.
std::optional<Time> presetFor(const QString &code, int round)
{
    for (const DurationCode &c : kDurationCodes) {
        if (code == QStringView(c.code)) return c.preset[size_t(round - 1)];
    }
    return std::nullopt;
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

void extraTimeSwitch(TF_Admin *f, int n, TCheckBox *box)
{
    if (f->L_Round->caption() != QString::number(n)) {
        box->setChecked(false);
        return;
    }
    const RoundLine &line = roundLine(n);
    (f->*line.minutes)->setFontColor(clWhite);
    (f->*line.seconds)->setFontColor(clWhite);
    (f->*line.caption)->setFontColor(clWhite);
    const Time t = remaining(f, n);
    if (n <= 3) setCell(f->board(), kThreeRoundColumn[size_t(n - 1)], kRound, true);
    setCell(f->board(), kFourRoundColumn[size_t(n - 1)], kRound, true);
    renderClock(f, t);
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
    return TF_Admin::tr("switch to %1").arg(roundName(round));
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

// In begin mode: round 1, and each round's time from its duration code. A code that
// matches nothing keeps that round's previous time; those rounds are listed in `kept`.
// Returns the main time when it was preset.
std::optional<Time> presetRounds(TF_Admin *f, QStringList &kept)
{
    std::optional<Time> clock;
    if (!f->RB_Begin_round->isChecked()) return clock;
    f->L_Round->setCaption(QString::number(1));
    for (int round = 1; round <= 4; ++round) {
        const QString code = (f->*roundLine(round).duration)->text();
        if (const auto preset = presetFor(code, round)) {
            writeRemaining(f, round, *preset);
            if (round == 1) clock = remaining(f, 1);
        } else {
            const Time t = remaining(f, round);
            kept << TF_Admin::tr("%1: code «%2» not recognised, %3 kept")
                        .arg(roundName(round), code, clockText(t.minutes, t.seconds));
        }
    }
    return clock;
}

// One second less; 1:00 becomes 0:59.
Time countDown(Time t)
{
    if (t.seconds > 0) return {t.minutes, t.seconds - 1};
    return {t.minutes - 1, 59};
}

// At 0:11 the clock turns red on both windows, and the sound system is readied (nothing
// is opened yet) so that the gong ten seconds later is not held up by setting it up.
// At 0:01 the gong sounds.
void markLastSeconds(TF_Admin *f, Time t)
{
    if (t.minutes != 0) return;
    if (t.seconds == 11) {
        setClockColour(f, SignalRed);
        f->board()->MediaPlayer1->prepare();
    }
    if (t.seconds == 1) soundGong(f);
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

Property caption(TLabel *l)
{
    return {[l] { return Value(l->caption()); },
            [l](const Value &v) { l->setCaption(std::get<QString>(v)); }};
}

Property fontColour(TLabel *l)
{
    return {[l] { return Value(l->fontColor()); },
            [l](const Value &v) { l->setFontColor(std::get<TColor>(v)); }};
}

Property fill(TShape *s)
{
    return {[s] { return Value(s->brushColor()); },
            [s](const Value &v) { s->setBrushColor(std::get<TColor>(v)); }};
}

Property panelCaption(TPanel *p)
{
    return {[p] { return Value(p->caption()); },
            [p](const Value &v) { p->setCaption(std::get<QString>(v)); }};
}

Property panelColour(TPanel *p)
{
    return {[p] { return Value(p->color()); },
            [p](const Value &v) { p->setColor(std::get<TColor>(v)); }};
}

// Shown within its window, whether or not the window itself is.
Property shown(QWidget *w)
{
    return {[w] { return Value(!w->isHidden()); },
            [w](const Value &v) { w->setVisible(std::get<bool>(v)); }};
}

Property enabled(QWidget *w)
{
    return {[w] { return Value(w->isEnabled()); },
            [w](const Value &v) { w->setEnabled(std::get<bool>(v)); }};
}

// Put back without its click event: taking an operation back runs no handler.
Property checked(TCheckBox *box)
{
    return {[box] { return Value(box->isChecked()); },
            [box](const Value &v) {
                const QSignalBlocker quiet(box);
                box->setChecked(std::get<bool>(v));
            },
            box};
}

void addCell(std::vector<Property> &p, TF_Tablo *board, const Cell &cell)
{
    p.push_back(fill(board->*cell.shape));
    p.push_back(fontColour(board->*cell.label));
}

// Every property that the bout's operations write on either window, each once: what the
// history of the bout keeps and puts back. A property that a handler comes to write is one
// more row here. The timer and the board's visibility are left out on purpose: taking an
// operation back neither starts nor stops the clock, nor shows or hides the board.
std::vector<Property> boutProperties(TF_Admin *f)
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
    // line, the clock's text and colour on both windows.
    p.push_back(caption(f->L_Round));
    for (const RoundLine &line : kRounds) {
        p.push_back(caption(f->*line.minutes));
        p.push_back(caption(f->*line.seconds));
        for (TLabel *TF_Admin::*l : {line.minutes, line.seconds, line.caption})
            p.push_back(fontColour(f->*l));
    }
    for (TLabel *l : {f->L_Time, b->L_Time}) {
        p.push_back(caption(l));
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
    p.push_back(panelCaption(b->Panel_kata));
    p.push_back(shown(b->Panel_3_round));
    p.push_back(panelColour(b->Panel_3_round));
    p.push_back(enabled(f->SB_Open_Tablo));
    p.push_back(enabled(f->SB_Close_Tablo));
    return p;
}

// The time a correction gives: carried across minutes, kept within 00:00 to 59:59.
Time corrected(Time t, int seconds)
{
    constexpr int kMost = 59 * 60 + 59;
    const int total = std::clamp(t.minutes * 60 + t.seconds + seconds, 0, kMost);
    return {total / 60, total % 60};
}

} // namespace

void TF_Admin::SB_Begin_PoedinokClick(QObject *)
{
    const BoutHistory::Operation operation(*m_history, [this] {
        return tr("bout start %1 %2").arg(L_Litera->caption(), L_Number->caption());
    });
    clearScores(this);
    m_board->L_Litera->setFontColor(SignalRed);
    resetRoundCells(m_board);
    SB_Open_Tablo->setEnabled(true);
    SB_Close_Tablo->setEnabled(true);
    writeEventAndLetter(this);
    writeBoutNumber(this);
    writeCompetitors(this);
    choosePanels(this);
    setClockColour(this, clWhite);
    QStringList kept;
    const std::optional<Time> clock = presetRounds(this, kept);
    // Without a preset the clock shows what the next tick counts down from.
    renderClock(this, clock ? *clock : remaining(this, L_Round->caption().toInt()));
    m_board->Show();
    // The bout runs as it is; the operator learns which rounds kept an old time. Said last,
    // so that a note the show brings does not cover it.
    if (!kept.isEmpty()) showStatus(kept.join(QStringLiteral("; ")));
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
    TMediaPlayer *gong = m_board->MediaPlayer1;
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
        showStatus(tr("Gong check: the gong sounds (%1)")
                       .arg(QDir::toNativeSeparators(gong->openedPath())));
    });
    *failed = connect(gong, &TMediaPlayer::playbackFailed, this, done);
    *late = connect(gong, &TMediaPlayer::playbackLate, this, done);
    soundGong(this);
    if (!gong->isOpen()) done();
}

void TF_Admin::SB_BeginClick(QObject *)
{
    Timer_round->setEnabled(true);
}

void TF_Admin::SB_PauseClick(QObject *)
{
    Timer_round->setEnabled(false);
}

void TF_Admin::SB_StopClick(QObject *)
{
    const int from = L_Round->caption().toInt();
    const BoutHistory::Operation operation(*m_history, [this, from] {
        return tr("stop: %1 → %2").arg(roundName(from), roundName(L_Round->caption().toInt()));
    });
    Timer_round->setEnabled(false);
    int n = L_Round->caption().toInt();
    if (n < 4) ++n;
    L_Round->setCaption(QString::number(n));
}

void TF_Admin::Timer_roundTimer(QObject *)
{
    const int round = L_Round->caption().toInt();
    Time t = remaining(this, round);
    if (t.seconds <= 0 && t.minutes <= 0) {
        // A round's end can be taken back; the seconds that pass cannot.
        const BoutHistory::Operation operation(
            *m_history, [round] { return tr("end of %1").arg(roundName(round)); });
        endRound(this, round);
        renderClock(this, t);
        return;
    }
    // Before the count goes down: the gong sounds as 0:01 turns to 0:00.
    markLastSeconds(this, t);
    t = countDown(t);
    writeRemaining(this, round, t);
    renderClock(this, t);
}

void TF_Admin::ChBox_Round_2Click(QObject *)
{
    const BoutHistory::Operation operation(
        *m_history, [] { return switchName(2); }, ChBox_Round_2);
    extraTimeSwitch(this, 2, ChBox_Round_2);
}

void TF_Admin::ChBox_Round_3Click(QObject *)
{
    const BoutHistory::Operation operation(
        *m_history, [] { return switchName(3); }, ChBox_Round_3);
    extraTimeSwitch(this, 3, ChBox_Round_3);
}

void TF_Admin::ChBox_Round_4Click(QObject *)
{
    const BoutHistory::Operation operation(
        *m_history, [] { return switchName(4); }, ChBox_Round_4);
    extraTimeSwitch(this, 4, ChBox_Round_4);
}

// Scores and penalties: the box's cell follows the box, and the board is shown.
void TF_Admin::scoreBoxClick(void (TF_Admin::*handler)(QObject *))
{
    for (const ScoreBox &s : kScoreBoxes) {
        if (s.handler != handler) continue;
        TCheckBox *box = this->*s.box;
        const BoutHistory::Operation operation(
            *m_history,
            [box, name = s.name] {
                return (box->isChecked() ? tr("«%1» ticked") : tr("«%1» unticked")).arg(tr(name));
            },
            box);
        setCell(m_board, s.cell, *s.colours, box->isChecked());
        m_board->Show();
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
    m_history = std::make_unique<BoutHistory>(boutProperties(this));
}

void TF_Admin::undo()
{
    // With the clock running, the time an operation wrote would be stale at once.
    if (Timer_round->enabled()) {
        showStatus(tr("The clock is running: stop it first to undo or redo"));
        return;
    }
    showStatus(m_history->canUndo() ? tr("Undone: %1").arg(m_history->undo())
                                    : tr("Nothing to undo"));
}

void TF_Admin::redo()
{
    if (Timer_round->enabled()) {
        showStatus(tr("The clock is running: stop it first to undo or redo"));
        return;
    }
    showStatus(m_history->canRedo() ? tr("Redone: %1").arg(m_history->redo())
                                    : tr("Nothing to redo"));
}

// A referee's correction of the current round's remaining time, with the clock stopped.
// The clock is rendered as a tick renders it; no gong, whatever the time.
void TF_Admin::correctTime(int seconds)
{
    if (Timer_round->enabled()) {
        showStatus(tr("The clock is running: stop it first to correct the time"));
        return;
    }
    const int round = L_Round->caption().toInt();
    const Time before = remaining(this, round);
    const Time after = corrected(before, seconds);
    const QString from = clockText(before.minutes, before.seconds);
    const QString to = clockText(after.minutes, after.seconds);
    if (after.minutes == before.minutes && after.seconds == before.seconds) {
        showStatus(tr("Time not corrected: it stays between %1 and %2")
                       .arg(clockText(0, 0), clockText(59, 59)));
        return;
    }
    {
        const BoutHistory::Operation operation(
            *m_history, [from, to] { return tr("time correction %1 → %2").arg(from, to); });
        writeRemaining(this, round, after);
        const bool lastSeconds = after.minutes == 0 && after.seconds >= 1 && after.seconds <= 10;
        setClockColour(this, lastSeconds ? SignalRed : clWhite);
        renderClock(this, after);
    }
    showStatus(tr("Time corrected: %1 → %2").arg(from, to));
}
