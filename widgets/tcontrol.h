#pragma once

#include "tcolor.h"

#include <QFont>

class QWidget;

// A caption font: em height in pixels, colour, weight.
struct FontStyle
{
    int height = 19;
    TColor color = clBlack;
    bool bold = false;

    bool operator==(const FontStyle &) const = default;
};

enum class Align
{
    None,
    Top,
    Bottom,
    Left,
    Right,
    Client
};

// What every control of the layer shares: a font that can come from its parent
// (a write to a panel's font colour recolours the children that follow it) and
// an alignment inside its parent. Mixed into the QWidget-derived classes.
class TControl
{
public:
    explicit TControl(QWidget *self) : m_self(self) {}
    virtual ~TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    // The font in effect: the own one, or the nearest ancestor's while parentFont() holds.
    FontStyle fontStyle() const;
    void setFontStyle(const FontStyle &font);
    TColor fontColor() const { return fontStyle().color; }
    void setFontColor(TColor color);
    bool parentFont() const { return m_parentFont; }

    // The font in effect as drawn: its height times the window's layout factor.
    QFont qfont() const;

    // The factor the window draws its stored layout at (TForm::layoutScale()).
    qreal layoutScale() const;
    // Told by the window when that factor changes.
    void layoutScaleChanged() { fontChanged(); }

    Align align() const { return m_align; }
    void setAlign(Align a) { m_align = a; }

    static TControl *of(QWidget *w);

protected:
    // Called when the font in effect may have changed. The default repaints.
    virtual void fontChanged();
    // For controls that Qt draws: hands it the font in effect, and its colour as the text
    // colour while enabled; disabled, the style's greyed text shows the state.
    void applyFontToWidget();

private:
    void notifyFontChanged();

    QWidget *m_self;
    FontStyle m_font;
    bool m_parentFont = true;
    Align m_align = Align::None;
};
