#pragma once

#include "U_Admin.h"
#include "U_Tablo.h"
#include "resources.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "tlabel.h"
#include "tpanel.h"
#include "translation.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "typeface.h"

#include <QCoreApplication>
#include <array>
#include <memory>

// Both windows, fresh for every test function, as the console layer makes them: with the
// built-in pictures, typeface and translation, without the program's shell around them
// (its keys, error box, keep-awake; ProgramFixture adds those). The tests tick by hand:
// the round clock's timer, switched on by the start button, would tick once a day.
class ConsoleFixture
{
public:
    void setUpWindows() { adopt(consoleWindows()); }
    void tearDownWindows() { m_console.reset(); }

    static std::unique_ptr<TF_Admin> consoleWindows()
    {
        Resources::init();
        Translation::install();
        Typeface::install();
        return std::make_unique<TF_Admin>();
    }

    // The round number and that round's remaining time on the console; the clocks show
    // that round.
    static void setRound(int n, const QString &min, const QString &sec)
    {
        F_Admin->L_Round->setCaption(QString::number(n));
        minLabel(n)->setCaption(min);
        secLabel(n)->setCaption(sec);
        F_Admin->setShownRound(n);
    }
    static TLabel *minLabel(int n)
    {
        return std::array{F_Admin->L_Min_1, F_Admin->L_Min_2, F_Admin->L_Min_3,
                          F_Admin->L_Min_4}[size_t(n - 1)];
    }
    static TLabel *secLabel(int n)
    {
        return std::array{F_Admin->L_Sec_1, F_Admin->L_Sec_2, F_Admin->L_Sec_3,
                          F_Admin->L_Sec_4}[size_t(n - 1)];
    }
    static TEdit *durationEdit(int n)
    {
        return std::array{F_Admin->Time_Round_1, F_Admin->Time_Round_2, F_Admin->Time_Round_3,
                          F_Admin->Time_Round_4}[size_t(n - 1)];
    }
    static void tick() { F_Admin->Timer_roundTimer(F_Admin->Timer_round); }
    static void startBout() { F_Admin->SB_Begin_PoedinokClick(F_Admin->SB_Begin_Poedinok); }

    static constexpr int kNoRealTick = 24 * 3600 * 1000;

protected:
    void adopt(std::unique_ptr<TF_Admin> console)
    {
        m_console = std::move(console);
        F_Admin->Timer_round->setInterval(kNoRealTick);
    }

private:
    std::unique_ptr<TF_Admin> m_console;
};
