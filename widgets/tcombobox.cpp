#include "tcombobox.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    applyFontToWidget();
}

void TComboBox::fontChanged()
{
    applyFontToWidget();
}
