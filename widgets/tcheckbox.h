#pragma once

#include "tcontrol.h"

#include <QCheckBox>
#include <QRadioButton>

// Boxes without captions: the box sits at the left edge, centred in height; the
// rest of the rectangle is see-through (the label beneath shows) and the whole
// rectangle takes the click. Events::onClick binds their handlers.
class TCheckBox : public QCheckBox, public TControl
{
    Q_OBJECT
public:
    explicit TCheckBox(QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// The same for a radio button, whose circle takes the box's place.
class TRadioButton : public QRadioButton, public TControl
{
    Q_OBJECT
public:
    explicit TRadioButton(QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
