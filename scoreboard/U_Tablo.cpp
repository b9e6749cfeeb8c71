#include "U_Tablo.h"

#include "layout.h"
#include "tablo_layout.h"
#include "tevents.h"
#include "timage.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

TF_Tablo *F_Tablo = nullptr;

TF_Tablo::TF_Tablo(QWidget *owner) : TForm(owner)
{
    F_Tablo = this;
    // An owned window: in front of its owner, hidden with it, no taskbar entry.
    // Window managers give that to transient windows, which a plain Qt::Window is not.
    if (owner) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    try {
        const Layout::Objects objects =
            Layout::build(this, TabloLayout::window(), TabloLayout::rows(),
                          [](const Layout::Row &row, QWidget *parent) {
                              auto *player = new TMediaPlayer(parent);
                              player->setFileName(QString::fromUtf8(row.text));
                              return player;
                          });
        // clang-format off
        BIND(Panel_Top); BIND(Panel_Poedinok); BIND(Panel_Sportsmens); BIND(Panel_AKA); BIND(Panel_SIRO);
        BIND(L_Name_turnir); BIND(L_Date_turnir); BIND(Image1); BIND(SpeedButton1);
        BIND(L_Litera); BIND(L_Number); BIND(Shape_round_4_4); BIND(Shape_round_4_2);
        BIND(Shape_round_4_1); BIND(L_Time); BIND(L_round_4_1); BIND(Shape_round_4_3);
        BIND(L_round_4_4); BIND(L_round_4_2); BIND(L_round_4_3); BIND(Panel_3_round);
        BIND(MediaPlayer1); BIND(Panel_kata);
        BIND(Shape_round_3_1); BIND(L_round_3_1); BIND(Shape_round_3_2); BIND(L_round_3_2);
        BIND(Shape_round_3_3); BIND(L_round_3_3);
        BIND(S_siro_Genten_3); BIND(S_siro_Genten_2); BIND(S_siro_Genten_1); BIND(S_siro_Chui);
        BIND(S_siro_Vadza_ari_2); BIND(S_siro_Vadza_ari_1); BIND(L_siro_Vadza_ari_1);
        BIND(Shape_Siro); BIND(L_siro_Region); BIND(L_siro_Vadza_ari_2); BIND(L_siro_Chui);
        BIND(L_siro_Genten_1); BIND(L_siro_Genten_2); BIND(L_siro_Genten_3); BIND(L_siro_Lastname);
        BIND(Shape_Aka); BIND(L_aka_Lastname); BIND(S_aka_Vadza_ari_1); BIND(L_aka_Vadza_ari_1);
        BIND(S_aka_Vadza_ari_2); BIND(S_aka_Chui); BIND(L_aka_Chui); BIND(S_aka_Genten_1);
        BIND(L_aka_Genten_1); BIND(S_aka_Genten_2); BIND(S_aka_Genten_3); BIND(L_aka_Vadza_ari_2);
        BIND(L_aka_Genten_2); BIND(L_aka_Genten_3); BIND(L_aka_Region);
        // clang-format on

        Events::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
        FormCreate(this);
    } catch (...) {
        F_Tablo = nullptr;
        throw;
    }
    // First shown with its outer top-left corner at the primary screen's origin.
    move(0, 0);
}

TF_Tablo::~TF_Tablo()
{
    if (F_Tablo == this) F_Tablo = nullptr;
}

void TF_Tablo::checkPictures()
{
    Layout::checkPictures(TabloLayout::rows());
}

void TF_Tablo::FormCreate(QObject *)
{
    setColor(BoardNavy);
    Panel_kata->setColor(BoardNavy);
    Panel_SIRO->setFontColor(SignalRed);
    L_siro_Lastname->setFontColor(BoardNavy);
    L_siro_Region->setFontColor(BoardNavy);
    Panel_AKA->setFontColor(SignalRed);
    Shape_Aka->setBrushColor(SignalRed);
    Shape_Aka->setPenColor(SignalRed);
}

void TF_Tablo::SpeedButton1Click(QObject *)
{
    close();
}

// Clicks reach the board itself only where none of its objects is drawn: the margins.
bool TF_Tablo::inCornerMargin(QPoint p) const
{
    if (!m_expanded || layoutScale() == 1) return false;
    const QPoint button = SpeedButton1->mapTo(this, SpeedButton1->rect().bottomRight());
    return QRect(QPoint(0, 0), button).contains(p);
}

// A click there is a click of the corner button.
void TF_Tablo::mousePressEvent(QMouseEvent *event)
{
    m_cornerPressed =
        event->button() == Qt::LeftButton && inCornerMargin(event->position().toPoint());
    TForm::mousePressEvent(event);
}

void TF_Tablo::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = std::exchange(m_cornerPressed, false);
    if (pressed && event->button() == Qt::LeftButton && inCornerMargin(event->position().toPoint()))
        SpeedButton1->click();
    TForm::mouseReleaseEvent(event);
}

qreal TF_Tablo::scaleFor(QSize client) const
{
    const qreal fit = fitFactor(layoutSize(), client);
    return (fit < 1 || fit >= 1.5) ? fit : 1;
}

void TF_Tablo::showEvent(QShowEvent *event)
{
    // Owned by the console's window, also after the frame was dropped.
    if (QWidget *owner = parentWidget()) {
        if (QWindow *own = windowHandle(); own && owner->window()->windowHandle())
            own->setTransientParent(owner->window()->windowHandle());
    }
    TForm::showEvent(event);
}

void TF_Tablo::Show()
{
    if (m_showsHeld && !isVisible()) {
        m_showWaited = true;
        emit showHeld();
        return;
    }
    if (!isVisible()) show();
    raise();
    activateWindow();
}

void TF_Tablo::holdShows(bool hold)
{
    m_showsHeld = hold;
    m_showWaited = false;
}

void TF_Tablo::showWithoutActivating()
{
    if (!isVisible()) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    raise();
}

void TF_Tablo::expand()
{
    m_expanded = true;
    if (!(windowState() & Qt::WindowMaximized)) setWindowState(windowState() | Qt::WindowMaximized);
    if (windowFlags() & Qt::FramelessWindowHint) return;
    const bool shown = isVisible();
    if (shown && QGuiApplication::platformName() == u"xcb") {
        // On X11 the frame is taken off the mapped window in place. Unmapped and mapped
        // again, it would race the window manager, which forgets the maximised state
        // of a window it lets go, sometimes after the new map has asked for it.
        overrideWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        windowHandle()->setFlags(windowFlags());
        return;
    }
    const bool active = isActiveWindow();
    // The maximised rectangle. The window system may not have answered the request
    // yet, so the frame's rectangle can still be the framed one.
    const QRect outer = screen()->availableGeometry();
    // Changing the flags of a shown window hides it; bring it back where it stood.
    setWindowFlag(Qt::FramelessWindowHint, true);
    if (shown) {
        setGeometry(outer);
        // Not activated, unless it was the active window: then the keys still reach it.
        setAttribute(Qt::WA_ShowWithoutActivating, !active);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        // Again after the window system has told of the hide, which took the activation.
        if (active) QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
    }
}
