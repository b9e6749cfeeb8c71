#pragma once

#include "tcontrol.h"

#include <QWidget>

// Lightweight text: paints no background, one line from its top edge, clipped to
// its rectangle. An auto-size label grows and shrinks to its text and keeps its
// left and top edges.
class TLabel : public QWidget, public TControl
{
    Q_OBJECT
public:
    enum class Alignment
    {
        Left,
        Center,
        Right
    };

    explicit TLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // With the marker on, "&" underlines the next character and "&&" draws one "&".
    // Off for labels that show what the operator typed.
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool on);

    // With condensing on, a text wider than the label is drawn narrower (same font,
    // same height) just enough to fit, down to half its width; beyond that it is cut.
    bool condense() const { return m_condense; }
    void setCondense(bool on);

    // With cutting on, a condensing label whose text does not fit even at half its width
    // draws the text's beginning up to a word's end, with "…" after it, instead of cutting
    // it off at the edge.
    bool cutAtWord() const { return m_cutAtWord; }
    void setCutAtWord(bool on);
    // The text as drawn: the caption (without its markers), or its beginning with "…".
    QString shownText() const;

    // The size the text needs on one line.
    QSize textExtent() const;
    static constexpr qreal kMinCondense = 0.5;

protected:
    void paintEvent(QPaintEvent *event) override;
    void fontChanged() override;

private:
    void fitToText();
    int textFlags() const;

    QString m_caption;
    Alignment m_alignment = Alignment::Left;
    bool m_autoSize = false;
    bool m_showAccelChar = true;
    bool m_condense = false;
    bool m_cutAtWord = false;
};

class QFont;
class QPainter;

// Draws one line of text into a room of that width from its top edge, horizontally
// placed by `flags`. A text whose advance or ink does not fit is drawn narrower, no
// less than `minimum` of its width, with its ink placed by the alignment; a text
// that fits is drawn as QPainter::drawText draws it.
void drawFitted(QPainter &p, const QRectF &room, int flags, const QString &text,
                const QString &drawn, qreal minimum);

// The text as drawFitted draws it into that width at no less than `minimum` of its
// width: the whole text where it fits so, else its longest beginning that ends at a
// word's end and fits with "…" after it; where that would leave a third of the width
// empty (a long word), the longest beginning that fits so.
QString fitAtWord(const QFont &font, const QString &text, qreal width, qreal minimum);
