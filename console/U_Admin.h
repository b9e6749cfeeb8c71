#pragma once

#include "U_Tablo.h"
#include "roundclock.h"
#include "tform.h"
#include "timekeeper.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class SoundSignal;
class TPanel;
class TLabel;
class TSpeedButton;
class TBitBtn;
class TEdit;
class TComboBox;
class TCheckBox;
class TRadioButton;
class TUpDown;
class TTimer;
class TMediaPlayer;
class BoutHistory;

// The operator console, the main window. Its controls hold the whole state of
// the current and of the next bout; its handlers write both windows.
class TF_Admin : public TForm
{
    Q_OBJECT
public:
    // When the hidden board is built: with the console, or at its first use. Built later,
    // its pictures are checked with the console all the same.
    enum class BoardBuild
    {
        Now,
        Later,
    };
    // Builds the console and the board it writes, which it owns.
    explicit TF_Admin(QWidget *parent = nullptr, BoardBuild build = BoardBuild::Now);
    ~TF_Admin() override;

    // The board, built at the first call; every handler reaches it through this.
    TF_Tablo *board();
    bool hasBoard() const { return m_boardBuilt; }
    // Runs `built` with the board once it is built, at once where it is.
    void whenBoardBuilt(std::function<void(TF_Tablo *)> built);

    // Scoreboard buttons.
    void SB_Open_TabloClick(QObject *sender);
    void SB_Close_TabloClick(QObject *sender);

    // Input rules of the next-bout column.
    void CB_kataClick(QObject *sender);
    void CB_kumiteClick(QObject *sender);
    void BB_Number_ResetClick(QObject *sender);
    void CB_time_4Click(QObject *sender);
    void RB_Begin_roundClick(QObject *sender);
    void RB_Proceed_roundClick(QObject *sender);

    // The bout start.
    void SB_Begin_PoedinokClick(QObject *sender);

    // The round clock. In a kata bout its buttons and keys do nothing but say so: the
    // board shows no clock.
    void SB_BeginClick(QObject *sender);
    void SB_PauseClick(QObject *sender);
    void SB_StopClick(QObject *sender);
    void Timer_roundTimer(QObject *sender);
    void ChBox_Round_2Click(QObject *sender);
    void ChBox_Round_3Click(QObject *sender);
    void ChBox_Round_4Click(QObject *sender);

    // Scores and penalties: each box's handler, bound and run through the one table of
    // the boxes (U_Admin_bout.cpp).
    void ChBox_aka_vadza_ari_1Click(QObject *sender);
    void ChBox_aka_vadza_ari_2Click(QObject *sender);
    void ChBox_siro_vadza_ari_1Click(QObject *sender);
    void ChBox_siro_vadza_ari_2Click(QObject *sender);
    void ChBox_aka_chuiClick(QObject *sender);
    void ChBox_siro_chuiClick(QObject *sender);
    void ChBox_aka_Genten_1Click(QObject *sender);
    void ChBox_aka_Genten_2Click(QObject *sender);
    void ChBox_aka_Genten_3Click(QObject *sender);
    void ChBox_siro_Genten_1Click(QObject *sender);
    void ChBox_siro_Genten_2Click(QObject *sender);
    void ChBox_siro_Genten_3Click(QObject *sender);

    // Top level.
    TPanel *P_Header;
    TPanel *Panel_Next;
    TPanel *Panel_Current;
    TTimer *Timer_round;

    // P_Header.
    TLabel *Label1;
    TLabel *Label2;
    TSpeedButton *SB_Open_Tablo;
    TSpeedButton *SB_Close_Tablo;
    TEdit *E_Name_turnir;
    TEdit *E_Date_turnir;

    // Panel_Next.
    TSpeedButton *SB_Begin_Poedinok;
    TLabel *Label8;
    TLabel *Label24;
    TLabel *Label3;
    TLabel *Label7;
    TLabel *Label25;
    TLabel *Label6;
    TLabel *Label9;
    TLabel *Label11;
    TLabel *Label17;
    TPanel *Panel1;
    TPanel *Panel2;
    TUpDown *UpDown_Number;
    TBitBtn *BB_Number_Reset;
    TEdit *E_Litera;
    TEdit *E_Number;
    TEdit *Time_Round_1;
    TEdit *Time_Round_2;
    TEdit *Time_Round_3;
    TEdit *Time_Round_4;
    TCheckBox *CB_time_4;
    TEdit *E_Proceed_min;
    TEdit *E_Proceed_sec;
    TComboBox *CB_Proceed_round;
    TRadioButton *RB_Begin_round;
    TRadioButton *RB_Proceed_round;
    TCheckBox *CB_kata;
    TCheckBox *CB_kumite;
    TEdit *E_kata;
    TPanel *Panel_kata;
    TPanel *Panel_kumite;

    // Panel1 (white competitor) and Panel2 (red competitor).
    TLabel *Label4;
    TLabel *Label10;
    TEdit *E_siro_Lastname;
    TEdit *E_siro_Region;
    TLabel *Label5;
    TLabel *Label16;
    TEdit *E_aka_Lastname;
    TEdit *E_aka_Region;

    // Panel_Current.
    TPanel *Panel_Aka;
    TPanel *Panel_Current_Top;
    TPanel *Panel_Siro;

    // Panel_Current_Top.
    TLabel *L_Litera;
    TLabel *L_Number;
    TSpeedButton *SB_Begin;
    TSpeedButton *SB_Pause;
    TLabel *L_Round_1;
    TLabel *L_Round_2;
    TLabel *L_Round_3;
    TLabel *L_Round_4;
    TLabel *L_Min_1;
    TLabel *L_Sec_1;
    TLabel *L_Min_2;
    TLabel *L_Sec_2;
    TLabel *L_Min_3;
    TLabel *L_Sec_3;
    TLabel *L_Min_4;
    TLabel *L_Sec_4;
    TLabel *L_Time;
    TLabel *L_Round;
    TSpeedButton *SB_Stop;
    TCheckBox *ChBox_Round_2;
    TCheckBox *ChBox_Round_3;
    TCheckBox *ChBox_Round_4;
    TCheckBox *ChBox_Round_1;

    // Panel_Aka (red competitor).
    TLabel *Label12;
    TLabel *Label13;
    TLabel *L_aka_Lastname;
    TLabel *L_aka_Region;
    TLabel *Label14;
    TLabel *Label15;
    TLabel *Label21;
    TLabel *Label22;
    TLabel *Label31;
    TLabel *Label32;
    TCheckBox *ChBox_aka_vadza_ari_1;
    TCheckBox *ChBox_aka_chui;
    TCheckBox *ChBox_aka_vadza_ari_2;
    TCheckBox *ChBox_aka_Genten_1;
    TCheckBox *ChBox_aka_Genten_2;
    TCheckBox *ChBox_aka_Genten_3;

    // Panel_Siro (white competitor).
    TLabel *Label34;
    TLabel *Label35;
    TLabel *L_siro_Lastname;
    TLabel *L_siro_Region;
    TLabel *Label39;
    TLabel *Label40;
    TLabel *Label41;
    TLabel *Label42;
    TLabel *Label43;
    TLabel *Label44;
    TCheckBox *ChBox_siro_vadza_ari_1;
    TCheckBox *ChBox_siro_chui;
    TCheckBox *ChBox_siro_vadza_ari_2;
    TCheckBox *ChBox_siro_Genten_1;
    TCheckBox *ChBox_siro_Genten_2;
    TCheckBox *ChBox_siro_Genten_3;

    // The status line, a strip below the stored layout: notes for the operator that
    // must not interrupt the bout. Each note is shown with the time it came; the last
    // kStatusHistory of them, newest first, are in the line's tooltip. An empty text
    // clears the line and leaves the history.
    TPanel *P_Status;
    TLabel *L_Status;
    static constexpr int kStatusHeight = 26;
    static constexpr int kStatusMargin = 8;
    static constexpr int kStatusHistory = 6;
    void showStatus(const QString &text);
    QStringList statusHistory() const { return m_statusHistory; }

    // "Проверить гонг": plays the gong as a round end does and says in the status line
    // how it went; does nothing while the clock runs. Its key is bound by the hotkeys.
    QAction *gongCheckAction;
    void checkGong();

    // The operator's notes when the gong could not be played, was left out rather than
    // sounded late, or was cut short, each with why; and when the gong check started it,
    // from that file.
    static QString gongSilentMessage(const QString &why);
    static QString gongSkippedMessage(const QString &why);
    static QString gongCutMessage(const QString &why);
    static QString gongStartedMessage(const QString &file);

    // Frames a duration edit in red while its text is no duration code of its round,
    // and lists the codes in its tooltip.
    void checkDurationCode(int round);

    // Corrects by that many seconds (either sign) the remaining time of the round the
    // clocks show, with the clock stopped; the status line says from what to what. The
    // mouse wheel over the console's clock does this a second a notch; the keys are bound
    // by the hotkeys.
    void correctTime(int seconds);
    // The round whose time the clocks show: the current one, or the one that has just run
    // out or been stopped.
    int shownRound() const { return m_shownRound; }
    // For a clock set up by hand, as a test sets its labels: the clocks show round n.
    void setShownRound(int n) { m_shownRound = n; }

    // Takes back the last operation of the bout, or does again the last one taken back,
    // with the clock stopped; the status line says which. Their keys are bound by the
    // hotkeys.
    void undo();
    void redo();

    // The stop key, which a slip of a finger from the pause key must not press for good:
    // a press asks in the status line, and a second press within kStopAgain stops the
    // clock as SB_Stop does. The button itself stops at once. stopKeyHeld() is the key
    // held down after it asked, as deliberate as a second press. The time is the round
    // timer's clock.
    static constexpr std::chrono::milliseconds kStopAgain{2000};
    void stopKey();
    void stopKeyHeld();

    // The current bout is a kata: its bout start showed the board's kata panel over the
    // clock.
    bool kataBout() const { return m_kataBout; }

    // The timekeeper's table, set in the hall window (F2): the warning before time-up,
    // the second countdown's name and time, the sounds' level and mute. Each lasts until
    // the program ends; each is off, or silent, until set.
    struct Hall
    {
        int warningBefore = 0; // seconds before time-up, 0: no warning
        QString countdownName = QString::fromUtf16(Timekeeper::kCountdownNames[0]);
        RoundClock::Time countdownTime = Timekeeper::kCountdownDefault;
        int level = Timekeeper::kLevelDefault; // per cent
        bool muted = false;
        friend bool operator==(const Hall &, const Hall &) = default;
    };
    const Hall &hall() const { return m_hall; }
    // Taken within bounds: a choice of the warning, a name in upper case at most 12 long,
    // a time of 00:05 to 59:59, a level of 10 to 100 in steps of 10.
    void setHall(Hall hall);

    // The second countdown, on both windows while shown: on the board in place of the
    // event's title, on the console in the status strip. It runs on a timer of its own,
    // apart from the round clock: neither clock's keys touch the other, and undo leaves
    // it alone. At 00:00 it sounds its signal and turns red until it is ended.
    TTimer *Timer_countdown;
    TLabel *L_Countdown;
    // Its key (F3): shows and starts it from the time set, pauses it, runs it on.
    void countdownStartOrPause();
    // Its other key (Shift+F3): ends and hides it.
    void countdownEnd();
    void Timer_countdownTimer(QObject *sender);
    const Timekeeper::Countdown &countdown() const { return m_countdown; }

    // Said in red in the status strip for as long as the sound is muted.
    TLabel *L_Mute;

    // The sounds the console asks for, each at the hall's loudness; none while muted.
    enum class Sound
    {
        Gong,
        Warning,
        CountdownEnd,
    };
    // The file each is played from, looked for as the gong is.
    static QString soundFile(Sound sound);
    // Asks for the sound at the hall's loudness and returns at once; nothing is asked
    // while muted. A gong whose file cannot be opened is said in the status line, as is
    // any sound that fails later.
    void playSound(Sound sound);
    // Readies the sound system for a sound soon to come; nothing while muted.
    void prepareSound();

signals:
    // A problem the operator should know of that must not stop the bout
    // (the gong could not be played); shown without blocking.
    void warning(const QString &text);
    // A sound was asked of the sound process, at that loudness (per cent).
    void soundAsked(TF_Admin::Sound sound, int loudness);
    // The hall's settings or the second countdown changed, by a key or a setter.
    void hallChanged();

protected:
    // Drawn smaller where the client area is too small for the layout, never larger.
    qreal scaleFor(QSize client) const override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindObjects();
    void buildBoard();
    BoutHistory &history();
    void addStatusLine();
    void connectEvents();
    void connectScoreBoxes();
    void connectGongWarning();
    void makeHistory();
    void scoreBoxClick(void (TF_Admin::*handler)(QObject *));
    // One interval of the round timer: the clock's second.
    std::chrono::nanoseconds second() const;
    // A correction's difference applied to the time round `round` shows now, with the
    // round number set, named as it applied; nothing, changing nothing, when the clocks
    // show another round. A round that has run out since the time `last` was set takes no
    // seconds back.
    std::optional<QString> applyCorrection(int round, int seconds, int roundNumber,
                                           RoundClock::Time &last);
    // Says so and returns true in a kata bout.
    bool clockRefusedInKata();
    bool wheelOverClock(QObject *watched, QEvent *event);
    void addHallIndicators();
    // The status strip's note, the mute's word and the countdown, right to left, in the
    // stored layout's pixels, drawn at the window's factor.
    void placeStatusLine();
    void showCountdown();
    void connectHall();
    std::chrono::nanoseconds countdownSecond() const;
    // Every sound that plays stops.
    void stopSounds();
    SoundSignal *signalPlayer(Sound sound);

    QPointer<TF_Tablo> m_board;
    bool m_boardBuilt = false;
    std::vector<std::function<void(TF_Tablo *)>> m_whenBoardBuilt;
    QStringList m_statusHistory;
    std::unique_ptr<BoutHistory> m_history;
    // Part of a notch the mouse wheel has turned over the clock.
    int m_wheelRest = 0;
    int m_shownRound = 1;
    // What has run of the clock's current second, kept across a pause.
    RoundClock::RunningSecond m_second;
    Hall m_hall;
    Timekeeper::Countdown m_countdown;
    RoundClock::RunningSecond m_countdownSecond;
    // The warning's and the countdown's players, made at their first sound.
    std::map<Sound, SoundSignal *> m_signalPlayers;
    bool m_kataBout = false;
    // When the stop key last asked, until it stops or the button does.
    std::optional<std::chrono::steady_clock::time_point> m_stopAsked;
};

extern TF_Admin *F_Admin;
