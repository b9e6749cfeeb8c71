#pragma once

#include "tcontrol.h"

#include <QWidget>

class QToolButton;
class QLineEdit;

// Up and down arrows bound to an edit: steps a position by one within a range,
// stops at either end, writes each new position into the edit as decimal text.
// The arrow keys step it while the edit has the focus.
class TUpDown : public QWidget, public TControl
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *edit);
    QLineEdit *associate() const { return m_associate; }
    void setRange(int min, int max);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int position() const { return m_position; }
    void setPosition(int pos);
    void stepBy(int delta) { setPosition(m_position + delta); }

signals:
    void positionChanged(int pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
    QLineEdit *m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
