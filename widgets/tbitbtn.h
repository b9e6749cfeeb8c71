#pragma once

#include "tcontrol.h"

#include <QPushButton>

// A push button with a picture, which takes the focus.
class TBitBtn : public QPushButton, public TControl
{
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);
    void setGlyph(const QIcon &glyph) { setIcon(glyph); }

protected:
    void fontChanged() override;
};
