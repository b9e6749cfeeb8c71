#include "tlabel.h"

#include "typeface.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget *parent) : QWidget(parent), TControl(this)
{
    // Clicks fall through to whatever lies beneath, as for a drawn caption.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::setCaption(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    if (m_autoSize)
        fitToText();
    update();
}

void TLabel::setAlignment(Alignment a)
{
    if (a == m_alignment)
        return;
    m_alignment = a;
    update();
}

void TLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToText();
}

void TLabel::setShowAccelChar(bool on)
{
    if (on == m_showAccelChar)
        return;
    m_showAccelChar = on;
    if (m_autoSize)
        fitToText();
    update();
}

int TLabel::textFlags() const
{
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    switch (m_alignment) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Center: flags |= Qt::AlignHCenter; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    }
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

namespace {

// The text a caption draws: "&&" is one "&", a lone "&" only marks the next character.
QString withoutMarkers(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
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

void TLabel::fitToText()
{
    resize(textExtent());
}

void TLabel::fontChanged()
{
    if (m_autoSize)
        fitToText();
    update();
}

void TLabel::paintEvent(QPaintEvent *)
{
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    const QFont f = qfont();
    p.setFont(f);
    p.setPen(toQColor(fontColor()));
    // Put the baseline where the line box wants it, whatever the face's own ascent.
    const int shift = Typeface::ascent(f) - QFontMetrics(f).ascent();
    p.drawText(QRect(0, shift, width(), height()), textFlags(), m_caption);
}
