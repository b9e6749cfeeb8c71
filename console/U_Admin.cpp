#include "U_Admin.h"

#include "U_Tablo.h"
#include "admin_layout.h"
#include "bouthistory.h"
#include "tbitbtn.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "tevents.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "tupdown.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTime>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <utility>

TF_Admin *F_Admin = nullptr;

TF_Admin::TF_Admin(QWidget *parent, BoardBuild build) : TForm(parent)
{
    F_Admin = this;
    try {
        bindObjects();
        addStatusLine();
        connectEvents();
        if (build == BoardBuild::Now)
            buildBoard();
        else
            TF_Tablo::checkPictures();
    } catch (...) {
        F_Admin = nullptr;
        throw;
    }
}

TF_Admin::~TF_Admin()
{
    if (F_Admin == this) F_Admin = nullptr;
}

TF_Tablo *TF_Admin::board()
{
    // Once only: taken down with the console, the board is not built again.
    if (!m_boardBuilt) buildBoard();
    return m_board;
}

void TF_Admin::buildBoard()
{
    // Owned by the console: stays in front of it, has no taskbar entry of its own.
    m_board = new TF_Tablo(this);
    m_boardBuilt = true;
    connectGongWarning();
    makeHistory();
    for (const auto &built : std::exchange(m_whenBoardBuilt, {}))
        built(m_board);
}

void TF_Admin::whenBoardBuilt(std::function<void(TF_Tablo *)> built)
{
    if (m_boardBuilt)
        built(m_board);
    else
        m_whenBoardBuilt.push_back(std::move(built));
}

BoutHistory &TF_Admin::history()
{
    board();
    return *m_history;
}

void TF_Admin::bindObjects()
{
    const Layout::Objects objects = Layout::build(this, AdminLayout::window(), AdminLayout::rows());
    AdminLayout::fitCaptionsToTypeface(objects);
    // clang-format off
    BIND(P_Header); BIND(Panel_Next); BIND(Panel_Current); BIND(Timer_round);
    BIND(Label1); BIND(Label2); BIND(SB_Open_Tablo); BIND(SB_Close_Tablo); BIND(E_Name_turnir);
    BIND(E_Date_turnir);
    BIND(SB_Begin_Poedinok); BIND(Label8); BIND(Label24); BIND(Label3); BIND(Label7); BIND(Label25);
    BIND(Label6); BIND(Label9); BIND(Label11); BIND(Label17); BIND(Panel1); BIND(Panel2);
    BIND(UpDown_Number); BIND(BB_Number_Reset); BIND(E_Litera); BIND(E_Number); BIND(Time_Round_1);
    BIND(Time_Round_2); BIND(Time_Round_3); BIND(Time_Round_4); BIND(CB_time_4); BIND(E_Proceed_min);
    BIND(E_Proceed_sec); BIND(CB_Proceed_round); BIND(RB_Begin_round); BIND(RB_Proceed_round);
    BIND(CB_kata); BIND(CB_kumite); BIND(E_kata); BIND(Panel_kata); BIND(Panel_kumite);
    BIND(Label4); BIND(Label10); BIND(E_siro_Lastname); BIND(E_siro_Region);
    BIND(Label5); BIND(Label16); BIND(E_aka_Lastname); BIND(E_aka_Region);
    BIND(Panel_Aka); BIND(Panel_Current_Top); BIND(Panel_Siro);
    BIND(L_Litera); BIND(L_Number); BIND(SB_Begin); BIND(SB_Pause); BIND(L_Round_1); BIND(L_Round_2);
    BIND(L_Round_3); BIND(L_Round_4); BIND(L_Min_1); BIND(L_Sec_1); BIND(L_Min_2); BIND(L_Sec_2);
    BIND(L_Min_3); BIND(L_Sec_3); BIND(L_Min_4); BIND(L_Sec_4); BIND(L_Time); BIND(L_Round);
    BIND(SB_Stop); BIND(ChBox_Round_2); BIND(ChBox_Round_3); BIND(ChBox_Round_4); BIND(ChBox_Round_1);
    BIND(Label12); BIND(Label13); BIND(L_aka_Lastname); BIND(L_aka_Region); BIND(Label14);
    BIND(Label15); BIND(Label21); BIND(Label22); BIND(Label31); BIND(Label32);
    BIND(ChBox_aka_vadza_ari_1); BIND(ChBox_aka_chui); BIND(ChBox_aka_vadza_ari_2);
    BIND(ChBox_aka_Genten_1); BIND(ChBox_aka_Genten_2); BIND(ChBox_aka_Genten_3);
    BIND(Label34); BIND(Label35); BIND(L_siro_Lastname); BIND(L_siro_Region); BIND(Label39);
    BIND(Label40); BIND(Label41); BIND(Label42); BIND(Label43); BIND(Label44);
    BIND(ChBox_siro_vadza_ari_1); BIND(ChBox_siro_chui); BIND(ChBox_siro_vadza_ari_2);
    BIND(ChBox_siro_Genten_1); BIND(ChBox_siro_Genten_2); BIND(ChBox_siro_Genten_3);
    // clang-format on
}

void TF_Admin::addStatusLine()
{
    P_Status = new TPanel(this);
    P_Status->setObjectName(QStringLiteral("P_Status"));
    P_Status->setAlign(Align::Bottom);
    P_Status->setGeometry(0, height(), width(), kStatusHeight);
    L_Status = new TLabel(P_Status);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFontStyle({16, clNavy});
    L_Status->setShowAccelChar(false);
    // A note wider than the line is drawn narrower, as the board's names are, and beyond
    // half its width cut after a word; the tooltip holds it whole.
    L_Status->setCondense(true);
    L_Status->setCutAtWord(true);
    L_Status->setGeometry(kStatusMargin, 3, width() - 2 * kStatusMargin,
                          L_Status->textExtent().height());
    // The window grows by the strip, so the stored layout keeps every size it has.
    resize(width(), height() + kStatusHeight);
    setLayoutSize(size());
    realign();
    connect(this, &TF_Admin::warning, this, &TF_Admin::showStatus);
}

void TF_Admin::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    // Drawn at a factor, the window places the line with the rest of its stored layout.
    if (layoutScale() == 1)
        L_Status->resize(std::max(0, P_Status->width() - 2 * kStatusMargin), L_Status->height());
}

void TF_Admin::showStatus(const QString &text)
{
    if (text.isEmpty()) {
        L_Status->setCaption(QString());
        return;
    }
    const QString stamped =
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text;
    // The next note must not wipe out this one unseen.
    m_statusHistory.prepend(stamped);
    while (m_statusHistory.size() > kStatusHistory)
        m_statusHistory.removeLast();
    L_Status->setCaption(stamped);
    const QString tip = tr("Latest messages:") + u'\n' + m_statusHistory.join(u'\n');
    L_Status->setToolTip(tip);
    P_Status->setToolTip(tip);
}

namespace {

// Runs the form's handler for a control's click event, under the event rule of its kind.
template <typename Control>
void bind(TF_Admin *form, Control *control, void (TF_Admin::*handler)(QObject *))
{
    Events::onClick(control, form, [form, control, handler] { (form->*handler)(control); });
}

} // namespace

void TF_Admin::connectEvents()
{
    gongCheckAction = new QAction(tr("Check the gong"), this);
    gongCheckAction->setObjectName(QStringLiteral("gongCheckAction"));
    connect(gongCheckAction, &QAction::triggered, this, &TF_Admin::checkGong);
    for (int round = 1; round <= 4; ++round) {
        TEdit *edit =
            std::array{Time_Round_1, Time_Round_2, Time_Round_3, Time_Round_4}[size_t(round - 1)];
        connect(edit, &QLineEdit::textChanged, this, [this, round] { checkDurationCode(round); });
        checkDurationCode(round);
    }
    bind(this, SB_Open_Tablo, &TF_Admin::SB_Open_TabloClick);
    bind(this, SB_Close_Tablo, &TF_Admin::SB_Close_TabloClick);
    bind(this, SB_Begin_Poedinok, &TF_Admin::SB_Begin_PoedinokClick);
    bind(this, BB_Number_Reset, &TF_Admin::BB_Number_ResetClick);
    bind(this, CB_time_4, &TF_Admin::CB_time_4Click);
    bind(this, RB_Begin_round, &TF_Admin::RB_Begin_roundClick);
    bind(this, RB_Proceed_round, &TF_Admin::RB_Proceed_roundClick);
    bind(this, CB_kata, &TF_Admin::CB_kataClick);
    bind(this, CB_kumite, &TF_Admin::CB_kumiteClick);
    bind(this, SB_Begin, &TF_Admin::SB_BeginClick);
    bind(this, SB_Pause, &TF_Admin::SB_PauseClick);
    bind(this, SB_Stop, &TF_Admin::SB_StopClick);
    bind(this, ChBox_Round_2, &TF_Admin::ChBox_Round_2Click);
    bind(this, ChBox_Round_3, &TF_Admin::ChBox_Round_3Click);
    bind(this, ChBox_Round_4, &TF_Admin::ChBox_Round_4Click);
    Events::onTimer(Timer_round, this, [this] { Timer_roundTimer(Timer_round); });
    connectScoreBoxes();
    // The clock's label lets the mouse through to what lies beneath, so that clicks on it
    // act as they would without it; the wheel is taken where it lands beneath it.
    L_Time->installEventFilter(this);
    L_Time->parentWidget()->installEventFilter(this);
}

bool TF_Admin::wheelOverClock(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel) return false;
    if (watched == L_Time) return true;
    if (watched != L_Time->parentWidget()) return false;
    const QPointF at = static_cast<QWheelEvent *>(event)->globalPosition();
    return L_Time->isVisible() && L_Time->rect().contains(L_Time->mapFromGlobal(at).toPoint());
}

// The mouse wheel over the console's clock corrects the time, a second a notch; a
// wheel that turns in smaller steps corrects once they add up to a notch.
bool TF_Admin::eventFilter(QObject *watched, QEvent *event)
{
    if (!wheelOverClock(watched, event)) return TForm::eventFilter(watched, event);
    m_wheelRest += static_cast<QWheelEvent *>(event)->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) Events::guarded([this, notches] { correctTime(notches); });
    return true;
}

QString TF_Admin::gongSilentMessage(const QString &why)
{
    return tr("The gong did not sound: %1").arg(why);
}

QString TF_Admin::gongSkippedMessage(const QString &why)
{
    return tr("The gong was left out, not to sound late: %1. Check the sound with F9").arg(why);
}

QString TF_Admin::gongCutMessage(const QString &why)
{
    return tr("The gong was cut short: %1. Check the sound with F9").arg(why);
}

QString TF_Admin::gongStartedMessage(const QString &file)
{
    return tr("Gong check: the gong started (%1); listen whether it is heard").arg(file);
}

// A gong that fails once its file is open is said in the status line, which takes no
// focus (a box would, and Space or Enter meant for the console would close it).
void TF_Admin::connectGongWarning()
{
    TMediaPlayer *gong = board()->MediaPlayer1;
    connect(gong, &TMediaPlayer::playbackFailed, this,
            [this](const QString &why) { emit warning(gongSilentMessage(why)); });
    connect(gong, &TMediaPlayer::playbackLate, this,
            [this](const QString &why) { emit warning(gongSkippedMessage(why)); });
    connect(gong, &TMediaPlayer::playbackCut, this,
            [this](const QString &why) { emit warning(gongCutMessage(why)); });
}

qreal TF_Admin::scaleFor(QSize client) const
{
    return std::min<qreal>(1, fitFactor(layoutSize(), client));
}

void TF_Admin::closeEvent(QCloseEvent *event)
{
    // Closing the console ends the program at once, whatever the bout's state.
    event->accept();
    QCoreApplication::quit();
}

// Scoreboard buttons.

void TF_Admin::SB_Open_TabloClick(QObject *)
{
    board()->expand();
}

void TF_Admin::SB_Close_TabloClick(QObject *)
{
    board()->close();
}

// Input rules of the next-bout column.

// The two mode boxes exclude each other: setting the other box runs its handler at once,
// nested, which settles the pair after exactly two runs.
void TF_Admin::CB_kataClick(QObject *)
{
    if (CB_kata->isChecked()) {
        Panel_kata->hide();
        Panel_kumite->show();
        CB_kumite->setChecked(false);
    } else {
        Panel_kata->show();
        Panel_kumite->hide();
        CB_kumite->setChecked(true);
    }
}

void TF_Admin::CB_kumiteClick(QObject *)
{
    if (CB_kumite->isChecked()) {
        Panel_kata->show();
        Panel_kumite->hide();
        CB_kata->setChecked(false);
    } else {
        // The nested CB_kataClick sets the panels.
        CB_kata->setChecked(true);
    }
}

void TF_Admin::BB_Number_ResetClick(QObject *)
{
    UpDown_Number->setPosition(0);
}

void TF_Admin::CB_time_4Click(QObject *)
{
    if (CB_time_4->isChecked()) {
        Time_Round_4->setEnabled(true);
    } else {
        Time_Round_4->setEnabled(false);
        Time_Round_4->setText(QString::number(0));
    }
}

void TF_Admin::RB_Begin_roundClick(QObject *)
{
    if (!RB_Begin_round->isChecked()) return;
    CB_Proceed_round->setCurrentIndex(0);
    // Text typed into the field does not change the selection, so item 0 may still be
    // selected under other text.
    CB_Proceed_round->setEditText(CB_Proceed_round->itemText(0));
    CB_Proceed_round->setEnabled(false);
    E_Proceed_min->setText(QString::number(0));
    E_Proceed_min->setEnabled(false);
    E_Proceed_sec->setText(QString::number(0));
    E_Proceed_sec->setEnabled(false);
}

void TF_Admin::RB_Proceed_roundClick(QObject *)
{
    if (!RB_Proceed_round->isChecked()) return;
    CB_Proceed_round->setEnabled(true);
    E_Proceed_min->setEnabled(true);
    E_Proceed_sec->setEnabled(true);
}
