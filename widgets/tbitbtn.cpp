/*
 * Keeps a button's font and its 32-pixel icon in step with the layout factor.
 */
#include "tbitbtn.h"

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent), TControl(this)
{
    setIconSize(QSize(32, 32));
    setAutoDefault(false);
    applyFontToWidget();
}

void TBitBtn::fontChanged()
{
    applyFontToWidget();
    setIconSize(QSize(32, 32) * layoutScale());
}
