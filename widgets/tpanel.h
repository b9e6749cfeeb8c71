#pragma once

#include "tcontrol.h"

#include <QWidget>

// A rectangular child window: own colour or see-through, an optional raised
// 1 px bevel, a caption centred on one line, children clipped and aligned.
class TPanel : public QWidget, public TControl
{
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    // clNone: paints nothing of its own, so whatever lies beneath shows.
    TColor color() const { return m_color; }
    void setColor(TColor c);

    bool bevel() const { return m_bevel; }
    void setBevel(bool raised);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool on);
    // A caption wider than the panel is drawn narrower to fit, as a label's (TLabel).
    bool condense() const { return m_condense; }
    void setCondense(bool on);

    // The area inside the bevel, where aligned children go.
    QRect clientRect() const;
    void realign();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TColor m_color = clNone;
    bool m_bevel = false;
    QString m_caption;
    bool m_showAccelChar = true;
    bool m_condense = false;
};
