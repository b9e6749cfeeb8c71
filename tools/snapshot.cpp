// Renders both windows into PNG files, for the README, the guides in docs/ and reviewers.
//   QT_QPA_PLATFORM=offscreen snapshot OUTDIR
// writes into OUTDIR:
//   board-startup.png, console-startup.png   as the program starts
//   console-kumite.png                       after a click on the kumite box
//   console-kumite-start.png, board-kumite-start.png
//                                            a kumite bout started, main time "1,5"
//   console-last-seconds.png, board-last-seconds.png
//                                            its clock in the last ten seconds (red)
//   console-scores.png, board-scores.png     after scores and penalties
//   console-kata.png, board-kata.png         a kata bout started, with the kata's name
//   console-unknown-code.png                 a kumite bout started with "1.5" for extra
//                                            time 1: the edit framed, the status line's note
//   board-expanded-1280x720.png, board-expanded-3840x2160.png
//                                            a kumite bout on the board filling a
//                                            display of that size (drawn scaled)
#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "tupdown.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

QString g_out;

void save(QWidget *w, const QString &name, bool keepStatus = false)
{
    // Off-screen there is no display to keep awake; that note is no part of a bout.
    if (!keepStatus) F_Admin->showStatus(QString());
    const QString path = g_out + u'/' + name + QStringLiteral(".png");
    w->grab().save(path);
    QTextStream(stdout) << path << '\n';
}

void saveBoth(const QString &moment)
{
    save(F_Admin, QStringLiteral("console-") + moment);
    save(F_Tablo, QStringLiteral("board-") + moment);
}

void competitors(const char *siro, const char *siroRegion, const char *aka, const char *akaRegion)
{
    F_Admin->E_siro_Lastname->setText(QString::fromUtf8(siro));
    F_Admin->E_siro_Region->setText(QString::fromUtf8(siroRegion));
    F_Admin->E_aka_Lastname->setText(QString::fromUtf8(aka));
    F_Admin->E_aka_Region->setText(QString::fromUtf8(akaRegion));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_out);
    auto console = createWindows();
    save(F_Tablo, QStringLiteral("board-startup"));
    save(F_Admin, QStringLiteral("console-startup"));
    F_Admin->CB_kumite->click();
    save(F_Admin, QStringLiteral("console-kumite"));

    // Kumite: bout A 7, a main time of one and a half minutes.
    F_Admin->UpDown_Number->setPosition(7);
    competitors("ИВАНОВ С.", "Москва", "САФИН Р.", "Татарстан");
    F_Admin->Time_Round_1->setText(QStringLiteral("1,5"));
    F_Admin->SB_Begin_Poedinok->click();
    saveBoth(QStringLiteral("kumite-start"));

    // Started and run down to nine seconds, one tick a second.
    F_Admin->SB_Begin->click();
    for (int i = 0; i < 81; ++i)
        F_Admin->Timer_roundTimer(F_Admin->Timer_round);
    F_Admin->SB_Pause->click();
    saveBoth(QStringLiteral("last-seconds"));

    F_Admin->ChBox_siro_vadza_ari_1->click();
    F_Admin->ChBox_aka_vadza_ari_1->click();
    F_Admin->ChBox_aka_vadza_ari_2->click();
    F_Admin->ChBox_siro_chui->click();
    F_Admin->ChBox_siro_Genten_1->click();
    saveBoth(QStringLiteral("scores"));

    // Kata: the next bout, A 8.
    F_Admin->CB_kata->click();
    F_Admin->UpDown_Number->setPosition(8);
    competitors("ПЕТРОВА А.", "Башкортостан", "ЛИ В.", "Приморский край");
    F_Admin->E_kata->setText(QStringLiteral("БАССАЙ ДАЙ"));
    F_Admin->SB_Begin_Poedinok->click();
    saveBoth(QStringLiteral("kata"));

    // Kumite again, A 9, with a code that is none: the round keeps its time, and says so.
    F_Admin->CB_kumite->click();
    F_Admin->UpDown_Number->setPosition(9);
    competitors("СИДОРОВ К.", "Самарская обл.", "ОРЛОВ Д.", "Тульская обл.");
    F_Admin->Time_Round_2->setText(QStringLiteral("1.5"));
    F_Admin->SB_Begin_Poedinok->click();
    save(F_Admin, QStringLiteral("console-unknown-code"), true);

    // Kumite still, A 9, with a score and a penalty, the board's client area as big as
    // the display it is expanded on: a small projector and a 4K TV.
    F_Admin->UpDown_Number->setPosition(9);
    competitors("ШАРАФУТДИНОВ-ЖУК", "Санкт-Петербург", "ЩУКИН Ю.", "Чувашия");
    F_Admin->SB_Begin_Poedinok->click();
    F_Admin->ChBox_siro_vadza_ari_1->click();
    F_Admin->ChBox_aka_chui->click();
    for (const QSize display : {QSize(1280, 720), QSize(3840, 2160)}) {
        F_Tablo->resize(display);
        save(F_Tablo,
             QStringLiteral("board-expanded-%1x%2").arg(display.width()).arg(display.height()));
    }
    return 0;
}
