/*
 * Arrow clicks, arrow keys pressed in the edit and range changes all end in setPosition(), which
 * clamps the value, writes it to the edit and signals it. The edit is only written to; text typed
 * there does not change the position.
 */
#include "tupdown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), TControl(this), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void TUpDown::setAssociate(QLineEdit *edit)
{
    if (m_associate) m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate) {
        m_associate->installEventFilter(this);
        // Written directly, since setPosition() would return early for an unchanged position.
        m_associate->setText(QString::number(m_position));
    }
}

void TUpDown::setRange(int min, int max)
{
    m_min = min;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds: (5, 2)
    // becomes 5 to 5.
    m_max = std::max(min, max);
    setPosition(m_position);
}

void TUpDown::setPosition(int pos)
{
    pos = std::clamp(pos, m_min, m_max);
    if (pos == m_position) return;
    m_position = pos;
    if (m_associate) m_associate->setText(QString::number(pos));
    emit positionChanged(pos);
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed even at the end of the range, so the edit never acts on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
    m_down->setGeometry(0, half, width(), height() - half);
}
