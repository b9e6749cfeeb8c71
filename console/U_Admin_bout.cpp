// Running a bout: the bout start, the round clock, scores and penalties.
#include "U_Admin.h"

#include "U_Tablo.h"
#include "clocktext.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QDir>
#include <QStringList>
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

// A score or penalty: its console box and its cell on the board, in clearing order.
struct ScoreBox
{
    TCheckBox *TF_Admin::*box;
    Cell cell;
    const CellColours *colours;
};

const std::array<ScoreBox, 12> kScoreBoxes{{
    {&TF_Admin::ChBox_siro_vadza_ari_1, {&TF_Tablo::S_siro_Vadza_ari_1, &TF_Tablo::L_siro_Vadza_ari_1}, &kWazaAri},
    {&TF_Admin::ChBox_siro_vadza_ari_2, {&TF_Tablo::S_siro_Vadza_ari_2, &TF_Tablo::L_siro_Vadza_ari_2}, &kWazaAri},
    {&TF_Admin::ChBox_siro_chui, {&TF_Tablo::S_siro_Chui, &TF_Tablo::L_siro_Chui}, &kPenalty},
    {&TF_Admin::ChBox_siro_Genten_1, {&TF_Tablo::S_siro_Genten_1, &TF_Tablo::L_siro_Genten_1}, &kPenalty},
    {&TF_Admin::ChBox_siro_Genten_2, {&TF_Tablo::S_siro_Genten_2, &TF_Tablo::L_siro_Genten_2}, &kPenalty},
    {&TF_Admin::ChBox_siro_Genten_3, {&TF_Tablo::S_siro_Genten_3, &TF_Tablo::L_siro_Genten_3}, &kPenalty},
    {&TF_Admin::ChBox_aka_vadza_ari_1, {&TF_Tablo::S_aka_Vadza_ari_1, &TF_Tablo::L_aka_Vadza_ari_1}, &kWazaAri},
    {&TF_Admin::ChBox_aka_vadza_ari_2, {&TF_Tablo::S_aka_Vadza_ari_2, &TF_Tablo::L_aka_Vadza_ari_2}, &kWazaAri},
    {&TF_Admin::ChBox_aka_chui, {&TF_Tablo::S_aka_Chui, &TF_Tablo::L_aka_Chui}, &kPenalty},
    {&TF_Admin::ChBox_aka_Genten_1, {&TF_Tablo::S_aka_Genten_1, &TF_Tablo::L_aka_Genten_1}, &kPenalty},
    {&TF_Admin::ChBox_aka_Genten_2, {&TF_Tablo::S_aka_Genten_2, &TF_Tablo::L_aka_Genten_2}, &kPenalty},
    {&TF_Admin::ChBox_aka_Genten_3, {&TF_Tablo::S_aka_Genten_3, &TF_Tablo::L_aka_Genten_3}, &kPenalty},
}};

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

void setCellFill(const Cell &cell, const CellColours &c, bool lit)
{
    (F_Tablo->*cell.shape)->setBrushColor(lit ? c.litFill : c.unlitFill);
}

void setCellText(const Cell &cell, const CellColours &c, bool lit)
{
    (F_Tablo->*cell.label)->setFontColor(lit ? c.litText : c.unlitText);
}

void setCell(const Cell &cell, const CellColours &c, bool lit)
{
    setCellFill(cell, c, lit);
    setCellText(cell, c, lit);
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
        throw std::out_of_range("The round number is not 1 to 4");
    return kRounds[size_t(n - 1)];
}

struct Time
{
    int minutes, seconds;
};

// Every round-duration code, in the order the bout start tests them.
const std::array<const char16_t *, 5> kDurationCodes{u"3", u"2", u"1,5", u"1", u"0"};

// The preset of a round-duration code, compared with the whole text as it stands.
std::optional<Time> presetFor(const QString &code, int round)
{
    if (code == u"3")
        return Time{3, 0};
    if (code == u"2")
        return Time{2, 0};
    if (code == u"1,5")
        return Time{1, 30};
    if (code == u"1")
        return Time{1, 0};
    if (code == u"0" && round > 1)
        return round == 4 ? Time{0, 0} : Time{1, 0};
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
    F_Tablo->L_Time->setCaption(text);
}

void setClockColour(TF_Admin *f, TColor c)
{
    f->L_Time->setFontColor(c);
    F_Tablo->L_Time->setFontColor(c);
}

// A problem that must not stop the clock: said in the status line, which takes no
// focus (a box would, and Space or Enter meant for the console would close it).
void showWarning(TF_Admin *f, const QString &text)
{
    emit f->warning(text);
}

void soundGong(TF_Admin *f)
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    if (!gong->property("warnsConsole").toBool()) {
        gong->setProperty("warnsConsole", true);
        QObject::connect(gong, &TMediaPlayer::playbackFailed, f, [f](const QString &why) {
            showWarning(f, TF_Admin::tr("The gong did not sound: %1").arg(why));
        });
    }
    gong->close();
    try {
        gong->open();
    } catch (const std::exception &e) {
        showWarning(f, TF_Admin::tr("The gong did not sound: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    gong->play();
}

void scoreBoxClick(TF_Admin *f, TCheckBox *TF_Admin::*which)
{
    for (const ScoreBox &s : kScoreBoxes) {
        if (s.box == which)
            setCell(s.cell, *s.colours, (f->*s.box)->isChecked());
    }
    F_Tablo->Show();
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
    if (n <= 3)
        setCell(kThreeRoundColumn[size_t(n - 1)], kRound, true);
    setCell(kFourRoundColumn[size_t(n - 1)], kRound, true);
    renderClock(f, t);
}

// A round's name in the operator's notes.
QString roundName(int round)
{
    switch (round) {
    case 1: return TF_Admin::tr("Main time");
    case 2: return TF_Admin::tr("Extra time 1");
    case 3: return TF_Admin::tr("Extra time 2");
    default: return TF_Admin::tr("Extra time 3");
    }
}

// Scores and penalties unlit and their boxes cleared. A box that was checked runs its
// own handler as it is cleared, nested here, which also shows the board.
void clearScores(TF_Admin *f)
{
    for (const ScoreBox &s : kScoreBoxes) {
        setCell(s.cell, *s.colours, false);
        (f->*s.box)->setChecked(false);
    }
}

// The main time lit, the extra times unlit, in both round columns.
void resetRoundCells()
{
    for (size_t i = 0; i < kThreeRoundColumn.size(); ++i)
        setCell(kThreeRoundColumn[i], kRound, i == 0);
    for (size_t i = 0; i < kFourRoundColumn.size(); ++i)
        setCell(kFourRoundColumn[i], kRound, i == 0);
}

void writeEventAndLetter(TF_Admin *f)
{
    F_Tablo->L_Name_turnir->setCaption(f->E_Name_turnir->text());
    F_Tablo->L_Date_turnir->setCaption(f->E_Date_turnir->text());
    F_Tablo->L_Litera->setCaption(f->E_Litera->text());
    F_Tablo->Panel_3_round->setColor(BoardNavy);
    f->L_Litera->setCaption(f->E_Litera->text());
}

// The bout number as three digits; a number of any other length writes nothing.
void writeBoutNumber(TF_Admin *f)
{
    const QString number = f->E_Number->text();
    if (number.size() < 1 || number.size() > 3)
        return;
    for (TLabel *label : {F_Tablo->L_Number, f->L_Number})
        label->setCaption(number.rightJustified(3, u'0'));
}

void writeCompetitors(TF_Admin *f)
{
    for (TLabel *label : {f->L_siro_Lastname, F_Tablo->L_siro_Lastname})
        label->setCaption(f->E_siro_Lastname->text());
    for (TLabel *label : {f->L_siro_Region, F_Tablo->L_siro_Region})
        label->setCaption(f->E_siro_Region->text());
    for (TLabel *label : {f->L_aka_Lastname, F_Tablo->L_aka_Lastname})
        label->setCaption(f->E_aka_Lastname->text());
    for (TLabel *label : {f->L_aka_Region, F_Tablo->L_aka_Region})
        label->setCaption(f->E_aka_Region->text());
}

// The kata panel for kata, the clock for kumite; the three-round column unless a
// third extra time is on. Two separate tests: with both mode boxes checked the kata
// panel ends hidden.
void choosePanels(TF_Admin *f)
{
    if (f->CB_kata->isChecked()) {
        F_Tablo->Panel_kata->show();
        F_Tablo->Panel_kata->setCaption(f->E_kata->text());
    }
    if (f->CB_kumite->isChecked())
        F_Tablo->Panel_kata->hide();
    F_Tablo->Panel_3_round->setVisible(!f->CB_time_4->isChecked());
}

// In begin mode: round 1, and each round's time from its duration code. A code that
// matches nothing keeps that round's previous time; those rounds are listed in `kept`.
// Returns the main time when it was preset.
std::optional<Time> presetRounds(TF_Admin *f, QStringList &kept)
{
    std::optional<Time> clock;
    if (!f->RB_Begin_round->isChecked())
        return clock;
    f->L_Round->setCaption(QString::number(1));
    for (int round = 1; round <= 4; ++round) {
        const QString code = (f->*roundLine(round).duration)->text();
        if (const auto preset = presetFor(code, round)) {
            writeRemaining(f, round, *preset);
            if (round == 1)
                clock = remaining(f, 1);
        } else {
            const Time t = remaining(f, round);
            kept << TF_Admin::tr("%1: code «%2» not recognised, %3 kept")
                        .arg(roundName(round), code, clockText(t.minutes, t.seconds));
        }
    }
    return clock;
}

} // namespace

void TF_Admin::SB_Begin_PoedinokClick(QObject *)
{
    clearScores(this);
    F_Tablo->L_Litera->setFontColor(SignalRed);
    resetRoundCells();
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
    F_Tablo->Show();
    // The bout runs as it is; the operator learns which rounds kept an old time. Said last,
    // so that a note the show brings does not cover it.
    if (!kept.isEmpty())
        showStatus(kept.join(QStringLiteral("; ")));
}

void TF_Admin::checkDurationCode(int round)
{
    TEdit *edit = this->*roundLine(round).duration;
    QStringList codes;
    for (const char16_t *code : kDurationCodes) {
        if (const auto t = presetFor(QString::fromUtf16(code), round))
            codes << tr("%1 gives %2").arg(QString::fromUtf16(code), clockText(t->minutes, t->seconds));
    }
    QString tip = tr("Duration codes: %1").arg(codes.join(QStringLiteral(", ")));
    const bool known = presetFor(edit->text(), round).has_value();
    if (!known) {
        tip = tr("The code «%1» is not recognised: the bout start keeps this round's previous time.")
                  .arg(edit->text())
              + u'\n' + tip;
    }
    edit->setToolTip(tip);
    edit->setStyleSheet(known ? QString() : QStringLiteral("QLineEdit { border: 2px solid #d01010; }"));
}

void TF_Admin::checkGong()
{
    // A test gong in a running round would be taken for the round's end.
    if (Timer_round->enabled())
        return;
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    // Failures are said by the gong's own path; a start is said here, for this check only.
    auto started = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    const auto done = [started, failed] {
        QObject::disconnect(*started);
        QObject::disconnect(*failed);
    };
    *started = connect(gong, &TMediaPlayer::playbackStarted, this, [this, gong, done] {
        done();
        showStatus(tr("Gong check: the gong sounds (%1)")
                       .arg(QDir::toNativeSeparators(gong->openedPath())));
    });
    *failed = connect(gong, &TMediaPlayer::playbackFailed, this, done);
    soundGong(this);
    if (!gong->isOpen())
        done();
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
    Timer_round->setEnabled(false);
    int n = L_Round->caption().toInt();
    if (n < 4)
        ++n;
    L_Round->setCaption(QString::number(n));
}

void TF_Admin::Timer_roundTimer(QObject *)
{
    const int n = L_Round->caption().toInt();
    Time t = remaining(this, n);
    if (t.seconds > 0) {
        if (t.seconds == 11 && t.minutes == 0) {
            setClockColour(this, SignalRed);
            // Ten seconds ahead the sound system is readied (nothing is opened yet), so
            // that the gong is not held up by setting it up.
            F_Tablo->MediaPlayer1->prepare();
        }
        if (t.seconds == 1 && t.minutes == 0)
            soundGong(this);
        --t.seconds;
        writeRemaining(this, n, t);
    } else if (t.minutes > 0) {
        --t.minutes;
        t.seconds = 59;
        writeRemaining(this, n, t);
    } else {
        Timer_round->setEnabled(false);
        switch (n) {
        case 1:
        case 2:
            L_Round->setCaption(QString::number(n + 1));
            setClockColour(this, clWhite);
            break;
        case 3:
            if (L_Min_4->caption().toInt() != 0) {
                L_Round->setCaption(QString::number(4));
                setClockColour(this, clWhite);
            }
            break;
        default:
            setClockColour(this, clWhite);
            break;
        }
    }
    renderClock(this, t);
}

void TF_Admin::ChBox_Round_2Click(QObject *)
{
    extraTimeSwitch(this, 2, ChBox_Round_2);
}

void TF_Admin::ChBox_Round_3Click(QObject *)
{
    extraTimeSwitch(this, 3, ChBox_Round_3);
}

void TF_Admin::ChBox_Round_4Click(QObject *)
{
    extraTimeSwitch(this, 4, ChBox_Round_4);
}

void TF_Admin::ChBox_aka_vadza_ari_1Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_vadza_ari_1); }
void TF_Admin::ChBox_aka_vadza_ari_2Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_vadza_ari_2); }
void TF_Admin::ChBox_siro_vadza_ari_1Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_vadza_ari_1); }
void TF_Admin::ChBox_siro_vadza_ari_2Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_vadza_ari_2); }
void TF_Admin::ChBox_aka_chuiClick(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_chui); }
void TF_Admin::ChBox_siro_chuiClick(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_chui); }
void TF_Admin::ChBox_aka_Genten_1Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_Genten_1); }
void TF_Admin::ChBox_aka_Genten_2Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_Genten_2); }
void TF_Admin::ChBox_aka_Genten_3Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_aka_Genten_3); }
void TF_Admin::ChBox_siro_Genten_1Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_Genten_1); }
void TF_Admin::ChBox_siro_Genten_2Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_Genten_2); }
void TF_Admin::ChBox_siro_Genten_3Click(QObject *) { scoreBoxClick(this, &TF_Admin::ChBox_siro_Genten_3); }
