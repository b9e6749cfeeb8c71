// The timekeeper's table beside the round clock: the second countdown, the sounds' level
// and mute, and what the status strip says of them.
#include "U_Admin.h"

#include "U_Tablo.h"
#include "clocktext.h"
#include "soundsignal.h"
#include "tevents.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tpanel.h"
#include "ttimer.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

using RoundClock::Time;
using Timekeeper::Countdown;

namespace {

// The gap between the strip's note and the words right of it.
constexpr int kStatusGap = 16;
constexpr int kIndicatorHeight = 19;

} // namespace

QString TF_Admin::soundFile(Sound sound)
{
    switch (sound) {
    case Sound::Gong:
        return QStringLiteral("gong.mp3");
    case Sound::Warning:
        return QStringLiteral("warning.mp3");
    case Sound::CountdownEnd:
        return QStringLiteral("countdown.mp3");
    }
    return {};
}

void TF_Admin::addHallIndicators()
{
    const auto indicator = [this](const char *name) {
        auto *label = new TLabel(P_Status);
        label->setObjectName(QString::fromLatin1(name));
        label->setFontStyle({kIndicatorHeight, SignalRed});
        label->setShowAccelChar(false);
        label->setAlignment(TLabel::Alignment::Right);
        label->hide();
        return label;
    };
    L_Mute = indicator("L_Mute");
    L_Mute->setCaption(tr("Sound off"));
    L_Mute->setToolTip(tr("Muted in the hall window (F2): no sound plays, the gong neither. "
                          "The clock and the board go on as before."));
    L_Countdown = indicator("L_Countdown");
    placeStatusLine();
}

void TF_Admin::placeStatusLine()
{
    const qreal scale = layoutScale();
    const int width = scale == 1 ? P_Status->width() : layoutSize().width();
    // Edges are scaled, as the window scales the rest of its layout.
    const auto place = [scale](QWidget *w, int left, int top, int right, int height) {
        const auto at = [scale](int v) { return int(std::lround(v * scale)); };
        w->setGeometry(
            QRect(QPoint(at(left), at(top)), QPoint(at(right) - 1, at(top + height) - 1)));
    };
    int right = width - kStatusMargin;
    for (TLabel *label : {L_Countdown, L_Mute}) {
        if (label->isHidden()) continue;
        const QSize text = label->textExtent();
        const int w = int(std::ceil(text.width() / scale));
        const int h = int(std::ceil(text.height() / scale));
        place(label, right - w, (kStatusHeight - h) / 2, right, h);
        right -= w + kStatusGap;
    }
    const int h = int(std::ceil(L_Status->textExtent().height() / scale));
    place(L_Status, kStatusMargin, 3, std::max(kStatusMargin, right), h);
}

void TF_Admin::connectHall()
{
    Events::onTimer(Timer_countdown, this, [this] { Timer_countdownTimer(Timer_countdown); });
}

void TF_Admin::setHall(Hall hall)
{
    if (std::find(Timekeeper::kWarnings.begin(), Timekeeper::kWarnings.end(), hall.warningBefore) ==
        Timekeeper::kWarnings.end())
        hall.warningBefore = m_hall.warningBefore;
    hall.countdownName = Timekeeper::countdownName(hall.countdownName);
    hall.countdownTime = Timekeeper::boundedCountdown(hall.countdownTime);
    hall.level = Timekeeper::boundedLevel(hall.level);
    if (hall == m_hall) return;
    const bool muting = hall.muted && !m_hall.muted;
    m_hall = hall;
    // Silence at once: a sound that plays stops too.
    if (muting) stopSounds();
    L_Mute->setVisible(m_hall.muted);
    showCountdown();
    emit hallChanged();
}

void TF_Admin::countdownStartOrPause()
{
    const Countdown before = m_countdown;
    m_countdown = m_countdown.startOrPause(m_hall.countdownTime);
    if (m_countdown == before) return;
    if (!before.shown()) m_countdownSecond.discard();
    if (m_countdown.running()) {
        Timer_countdown->switchOn(m_countdownSecond.firstInterval(countdownSecond()));
        // Its signal is near: the sound system is readied, as a tick at 00:10 does.
        if (m_countdown.left.total() <= 10) prepareSound();
    } else {
        Timer_countdown->setEnabled(false);
        m_countdownSecond.pause(countdownSecond(), Timer_countdown->left());
    }
    showCountdown();
    emit hallChanged();
}

void TF_Admin::countdownEnd()
{
    if (!m_countdown.shown()) return;
    Timer_countdown->setEnabled(false);
    m_countdownSecond.discard();
    m_countdown = m_countdown.ended();
    showCountdown();
    emit hallChanged();
}

void TF_Admin::Timer_countdownTimer(QObject *)
{
    const Countdown before = m_countdown;
    m_countdown = m_countdown.tick();
    if (m_countdown.ranOut(before)) {
        Timer_countdown->setEnabled(false);
        m_countdownSecond.discard();
        playSound(Sound::CountdownEnd);
    } else if (m_countdown.readiesSignal()) {
        prepareSound();
    }
    showCountdown();
    if (m_countdown.state != before.state) emit hallChanged();
}

std::chrono::nanoseconds TF_Admin::countdownSecond() const
{
    return std::chrono::milliseconds(Timer_countdown->interval());
}

// On the board in place of the event's title and dates, which come back when it ends;
// on the console at the right end of the status strip.
void TF_Admin::showCountdown()
{
    const bool shown = m_countdown.shown();
    const QString text = shown ? QStringLiteral("%1 %2").arg(
                                     m_hall.countdownName,
                                     clockText(m_countdown.left.minutes, m_countdown.left.seconds))
                               : QString();
    const TColor colour = m_countdown.state == Countdown::State::Ended ? SignalRed : clWhite;
    L_Countdown->setCaption(text.trimmed());
    L_Countdown->setFontColor(colour == clWhite ? clNavy : colour);
    L_Countdown->setVisible(shown);
    placeStatusLine();
    // The board is built at its first need; a countdown never shown does not build it.
    if (!shown && !hasBoard()) return;
    TF_Tablo *b = board();
    b->L_Countdown->setCaption(text.trimmed());
    b->L_Countdown->setFontColor(colour);
    b->L_Countdown->setVisible(shown);
    b->L_Name_turnir->setVisible(!shown);
    b->L_Date_turnir->setVisible(!shown);
}

// The sounds.

void TF_Admin::playSound(Sound sound)
{
    if (m_hall.muted) return;
    const int loudness = Timekeeper::loudness(m_hall.level, m_hall.muted);
    TMediaPlayer *gong = board()->MediaPlayer1;
    // One level for every sound; the gong takes it from its player.
    gong->setLoudness(loudness);
    emit soundAsked(sound, loudness);
    if (sound != Sound::Gong) {
        signalPlayer(sound)->play(loudness);
        return;
    }
    gong->close();
    try {
        gong->open();
    } catch (const std::exception &e) {
        emit warning(gongSilentMessage(QString::fromUtf8(e.what())));
        return;
    }
    gong->play();
}

void TF_Admin::prepareSound()
{
    if (!m_hall.muted) board()->MediaPlayer1->prepare();
}

void TF_Admin::stopSounds()
{
    if (hasBoard()) board()->MediaPlayer1->close();
    for (const auto &[sound, player] : m_signalPlayers)
        player->stop();
}

SoundSignal *TF_Admin::signalPlayer(Sound sound)
{
    SoundSignal *&player = m_signalPlayers[sound];
    if (player) return player;
    // Through the gong's sound process, which never lets a signal cut the gong.
    player = new SoundSignal(board()->MediaPlayer1->supervisor(), this);
    player->setFileName(soundFile(sound));
    const auto said = [this](const QString &why) {
        emit warning(tr("The signal did not sound: %1").arg(why));
    };
    connect(player, &SoundSignal::failed, this, said);
    connect(player, &SoundSignal::late, this, said);
    connect(player, &SoundSignal::cut, this, said);
    return player;
}
