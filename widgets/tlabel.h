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
    enum class Alignment { Left, Center, Right };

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

    // The size the text needs on one line.
    QSize textExtent() const;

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
};
