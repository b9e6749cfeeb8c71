#include "tlabel.h"

#include "typeface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>

TLabel::TLabel(QWidget *parent) : QWidget(parent), TControl(this)
{
    // Clicks fall through to whatever lies beneath, as for a drawn caption.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::setCaption(const QString &text)
{
    if (text == m_caption) return;
    m_caption = text;
    if (m_autoSize) fitToText();
    update();
}

void TLabel::setCondense(bool on)
{
    if (on == m_condense) return;
    m_condense = on;
    update();
}

void TLabel::setCutAtWord(bool on)
{
    if (on == m_cutAtWord) return;
    m_cutAtWord = on;
    update();
}

namespace {

// The advance box and the ink together, from the text's origin: what must fit.
std::pair<qreal, qreal> horizontalExtent(const QFontMetricsF &fm, const QString &text)
{
    const QRectF ink = fm.tightBoundingRect(text);
    return {std::min<qreal>(0, ink.left()), std::max(fm.horizontalAdvance(text), ink.right())};
}

} // namespace

QString fitAtWord(const QFont &font, const QString &text, qreal width, qreal minimum)
{
    const QFontMetricsF fm(font);
    const auto needs = [&](const QString &t) {
        const auto [left, right] = horizontalExtent(fm, t);
        return (right - left) * minimum;
    };
    if (needs(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    // The longest beginning that fits, ending where `type` allows a cut.
    const auto longest = [&](QTextBoundaryFinder::BoundaryType type) {
        QTextBoundaryFinder bounds(type, text);
        QString best;
        for (qsizetype at = bounds.toNextBoundary(); at > 0 && at < text.size();
             at = bounds.toNextBoundary()) {
            const QString head = text.left(at).trimmed();
            if (head.isEmpty()) continue;
            if (needs(head + ellipsis) > width) break;
            best = head;
        }
        return best + ellipsis;
    };
    // After a word (or a path's slash), unless that leaves a third of the room empty: a
    // long word is then cut inside.
    const QString atWord = longest(QTextBoundaryFinder::Line);
    if (needs(atWord) >= width * 2 / 3) return atWord;
    return longest(QTextBoundaryFinder::Grapheme);
}

void drawFitted(QPainter &p, const QRectF &room, int flags, const QString &text,
                const QString &drawn, qreal minimum)
{
    const QFontMetricsF fm(p.font());
    const qreal advance = fm.horizontalAdvance(drawn);
    const auto [left, right] = horizontalExtent(fm, drawn);
    qreal origin = 0; // where the advance box starts when the text is drawn as usual
    if (flags & Qt::AlignHCenter)
        origin = (room.width() - advance) / 2;
    else if (flags & Qt::AlignRight)
        origin = room.width() - advance;
    if (origin + left >= 0 && origin + right <= room.width()) {
        p.drawText(room, flags, text);
        return;
    }
    const qreal k = std::clamp(room.width() / (right - left), minimum, 1.0);
    if (flags & Qt::AlignHCenter)
        origin = (room.width() - k * (right - left)) / 2 - k * left;
    else if (flags & Qt::AlignRight)
        origin = room.width() - k * right;
    else
        origin = -k * left;
    // Narrower, still drawn as text: the glyphs' outlines are scaled, not a picture.
    p.save();
    p.setClipRect(room);
    p.translate(room.left() + origin, 0);
    p.scale(k, 1);
    const int leftFlags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    p.drawText(QRectF(0, room.top(), advance + 1, room.height()), leftFlags, text);
    p.restore();
}

void TLabel::setAlignment(Alignment a)
{
    if (a == m_alignment) return;
    m_alignment = a;
    update();
}

void TLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) fitToText();
}

void TLabel::setShowAccelChar(bool on)
{
    if (on == m_showAccelChar) return;
    m_showAccelChar = on;
    if (m_autoSize) fitToText();
    update();
}

int TLabel::textFlags() const
{
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    switch (m_alignment) {
    case Alignment::Left:
        flags |= Qt::AlignLeft;
        break;
    case Alignment::Center:
        flags |= Qt::AlignHCenter;
        break;
    case Alignment::Right:
        flags |= Qt::AlignRight;
        break;
    }
    if (m_showAccelChar) flags |= Qt::TextShowMnemonic;
    return flags;
}

namespace {

// The text a caption draws: "&&" is one "&", a lone "&" only marks the next character.
QString withoutMarkers(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

} // namespace

QSize TLabel::textExtent() const
{
    const QFont f = qfont();
    const QString drawn = m_showAccelChar ? withoutMarkers(m_caption) : m_caption;
    return {QFontMetrics(f).horizontalAdvance(drawn), Typeface::lineHeight(f)};
}

QString TLabel::shownText() const
{
    const QString drawn = m_showAccelChar ? withoutMarkers(m_caption) : m_caption;
    if (!m_condense || m_autoSize || !m_cutAtWord) return drawn;
    return fitAtWord(qfont(), drawn, width(), kMinCondense);
}

void TLabel::fitToText()
{
    resize(textExtent());
}

void TLabel::fontChanged()
{
    if (m_autoSize) fitToText();
    update();
}

void TLabel::paintEvent(QPaintEvent *)
{
    if (m_caption.isEmpty()) return;
    QPainter p(this);
    const QFont f = qfont();
    p.setFont(f);
    p.setPen(toQColor(fontColor()));
    // Put the baseline where the line box wants it, whatever the face's own ascent.
    const int shift = Typeface::ascent(f) - QFontMetrics(f).ascent();
    const QRect room(0, shift, width(), height());
    if (m_condense && !m_autoSize) {
        const QString drawn = m_showAccelChar ? withoutMarkers(m_caption) : m_caption;
        const QString shown = shownText();
        if (shown == drawn)
            drawFitted(p, room, textFlags(), m_caption, drawn, kMinCondense);
        else // a cut text is drawn as it reads, markers and all
            drawFitted(p, room, textFlags() & ~Qt::TextShowMnemonic, shown, shown, kMinCondense);
    } else
        p.drawText(room, textFlags(), m_caption);
}
