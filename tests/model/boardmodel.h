#pragma once

// What the operator console and the audience board show, as plain data, with one
// transition per operator action and per clock tick: the bout the operator prepares
// and starts, its round clock, the scores and penalties lit on the board, taking back
// and doing again. Written from what the operator does and sees, not from the windows'
// code: it knows the objects only by their names and includes no widget code (the
// board's palette is plain numbers), so that a test can hold the real windows against it.

#include "boardpalette.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// How observables are written when the model and the windows are compared.
inline std::string hex(std::uint32_t colour)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(colour));
    return buf;
}

inline std::string flag(bool b)
{
    return b ? "1" : "0";
}

using Colour = std::uint32_t; // 0x00BBGGRR

inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGray = 0x808080;
inline constexpr Colour kRed = 0x0000FF;

// The console's edits that the operator types into.
// clang-format off
enum class Edit {
    E_Name_turnir, E_Date_turnir, E_Litera, E_Number,
    E_siro_Lastname, E_siro_Region, E_aka_Lastname, E_aka_Region, E_kata,
    Time_Round_1, Time_Round_2, Time_Round_3, Time_Round_4,
    E_Proceed_min, E_Proceed_sec,
};
// clang-format on
inline constexpr int kEditCount = 15;

// Everything the operator clicks: buttons, check boxes, radio buttons and the
// board's corner button.
// clang-format off
enum class Control {
    SB_Open_Tablo, SB_Close_Tablo, SB_Begin_Poedinok, BB_Number_Reset,
    SB_Begin, SB_Pause, SB_Stop, SpeedButton1,
    CB_kata, CB_kumite, CB_time_4, RB_Begin_round, RB_Proceed_round,
    ChBox_Round_1, ChBox_Round_2, ChBox_Round_3, ChBox_Round_4,
    // The twelve score and penalty boxes follow, in the order of ScoreBoxes::kAll.
    FirstScoreBox,
};
// clang-format on
inline constexpr int kControlCount = int(Control::FirstScoreBox) + 12;

enum class ControlKind
{
    Button,
    CheckBox,
    RadioButton
};

const char *nameOf(Edit e);
const char *nameOf(Control c);
ControlKind kindOf(Control c);

// Every observable as "Window.Object.property" -> text; colours as 0xBBGGRR hex,
// flags as "0"/"1". Captions are the text as drawn.
using Observation = std::map<std::string, std::string>;

// Everything both windows show, as plain values.
struct WindowsState
{
    struct Cell
    {
        Colour fill, text;
        bool operator==(const Cell &) const = default;
    };

    QString m_separator;

    // Console: the next bout.
    std::array<QString, kEditCount> m_edit;
    std::array<bool, kEditCount> m_editEnabled{};
    int m_position = 0;
    int m_proceedIndex = 0;
    bool m_proceedEnabled = false;
    std::array<bool, kControlCount> m_checked{};
    bool m_consoleKataPanel = false;
    bool m_consoleKumitePanel = true;
    bool m_openEnabled = false, m_closeEnabled = false;

    // Console: the current bout and its clock.
    QString m_litera, m_number, m_siroLastname, m_siroRegion, m_akaLastname, m_akaRegion;
    QString m_round;
    std::array<QString, 4> m_min, m_sec;
    std::array<Colour, 4> m_lineColour{}; // L_Round_n, L_Min_n and L_Sec_n together
    QString m_time;
    // The round whose time the clocks show: the current one, or the one that has just run
    // out or been stopped.
    int m_shownRound = 1;
    Colour m_timeColour = kWhite;
    bool m_timer = false;
    int m_gongs = 0;
    // The current bout is a kata: the board shows no clock, and the clock's keys and
    // buttons do nothing.
    bool m_kataBout = false;

    // Board.
    QString m_bTitle, m_bDates, m_bLitera, m_bNumber, m_bSiroLastname, m_bSiroRegion,
        m_bAkaLastname, m_bAkaRegion, m_bTime, m_bKataCaption;
    Colour m_bLiteraColour = kRed, m_bTimeColour = kWhite;
    std::array<Cell, 12> m_scoreCells{};
    std::array<Cell, 3> m_round3{};
    std::array<Cell, 4> m_round4{};
    bool m_bKataVisible = true, m_bThreeRoundVisible = true;
    Colour m_bThreeRoundColour = kNavy;
    bool m_boardVisible = false, m_boardExpanded = false;
};

class BoardModel : private WindowsState
{
public:
    // The texts the windows carry before the first bout, which are the implementer's choice.
    struct Samples
    {
        QString title, dates; // E_Name_turnir, E_Date_turnir and the board's labels
        QString consoleSiroLastname, consoleAkaLastname; // the console's current-bout surnames
        QString boardSiroLastname, boardSiroRegion, boardAkaRegion;
    };

    explicit BoardModel(const Samples &samples, const QString &timeSeparator = QStringLiteral(":"));

    // Operator actions.
    void click(Control c);
    // Selects the edit's whole text and types these characters over it, one by one;
    // an empty text clears it. A disabled or read-only edit takes nothing.
    void type(Edit e, const QString &typed);
    // The spinner's arrows, or the arrow keys in E_Number: one step per unit.
    void spin(int steps);
    // The arrow keys in CB_Proceed_round.
    void stepProceedRound(int steps);
    // The board's close box (or Alt+F4 on it).
    void closeBoard();
    // One firing of Timer_round.
    void tick();
    // That many milliseconds pass on the timer's clock; while the clock runs its ticks come
    // where its seconds end, the first when the second begun before the last pause is
    // complete.
    void run(int ms);
    // F7: the first press asks; a second within 2 s stops the clock as SB_Stop does.
    void stopKey();
    // Ctrl+Up and Ctrl+Down (one second), with Shift (ten), or the mouse wheel over the
    // console's clock (a second a notch): the time of the round the clocks show, with the
    // clock stopped; that round becomes the current one again.
    void correct(int seconds);
    // F8 and Shift+F8, with the clock stopped. An operation that left the clock alone is
    // taken back whatever ran since; one whose clock values have changed since is refused;
    // a correction is taken back as its difference, and gives no seconds back to a round
    // that has run out since.
    void undo();
    void redo();
    // At least this many operations can be taken back.
    static constexpr int kUndoDepth = 100;

    bool timerRunning() const { return m_timer; }
    int gongs() const { return m_gongs; }
    Observation observe() const;

    struct Time
    {
        int minutes, seconds;
    };

private:
    bool &checkedOf(Control c);
    void setChecked(Control c, bool on);
    void select(Control radio);
    void runClick(Control c);

    // The event operations.
    void SB_Begin_PoedinokClick();
    void Timer_roundTimer();
    void extraTimeSwitch(int n);
    void scoreBoxClick(int index);
    void CB_kataClick();
    void CB_kumiteClick();
    void CB_time_4Click();
    void RB_Begin_roundClick();
    void RB_Proceed_roundClick();

    void showBoard() { m_boardVisible = true; }
    void renderClock(Time t);
    void setClockColour(Colour c);
    Time remaining(int round) const;
    QString clockText(Time t) const;
    QString &edit(Edit e) { return m_edit[size_t(e)]; }
    const QString &edit(Edit e) const { return m_edit[size_t(e)]; }

    // The operations that can be taken back: what each changed of what the bout's
    // operations write, before and after it.
    struct Taken
    {
        WindowsState before, after;
        // A correction: seconds added to the round, and the round number before it.
        int correction = 0;
        int correctedRound = 0;
        QString roundBefore;
        // The time the round showed when the correction was last done or taken back.
        Time last{0, 0};
    };
    bool clockAsIn(const WindowsState &s) const;
    bool applyCorrection(int round, int seconds, const QString &roundNumber, Time &last);
    // The continue inputs as the bout start reads them: the round and the time, if valid.
    bool continuation(int &round, Time &time) const;
    void continueBout(int round, Time time);
    std::optional<Time> preset(int round) const;
    // Runs an operation; the outermost one is kept if it changed anything written.
    template <typename Operation> void operation(Operation run);
    // Each written value that differs between the two takes its value in `value`.
    void putBack(const WindowsState &value, const WindowsState &other);

    // Of the clock's current second: what is left while it runs, what has run while it
    // is paused. A round's end, Stop and the bout start begin a fresh one.
    int m_left = 1000, m_ran = 0;
    // The timer's clock, and when F7 last asked.
    long long m_now = 0;
    std::optional<long long> m_stopAsked;
    int m_operationDepth = 0;
    std::deque<Taken> m_undo;
    std::vector<Taken> m_redo;
};

} // namespace Model
