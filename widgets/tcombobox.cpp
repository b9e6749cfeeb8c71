#include "tcombobox.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TComboBox::fontChanged()
{
    setFont(qfont());
    QPalette pal = palette();
    pal.setColor(QPalette::Text, toQColor(fontColor()));
    pal.setColor(QPalette::ButtonText, toQColor(fontColor()));
    setPalette(pal);
}
