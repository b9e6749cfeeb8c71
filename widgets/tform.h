#pragma once

#include "tcontrol.h"

#include <QWidget>

// A top-level window of the layer: background colour, font inherited by its
// children, aligned children re-flowed when the client area changes size.
class TForm : public QWidget, public TControl
{
    Q_OBJECT
public:
    explicit TForm(QWidget *owner = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor c);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &text) { setWindowTitle(text); }

    void realign();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TColor m_color = clBtnFace;
};
