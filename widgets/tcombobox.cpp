#include "tcombobox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), TControl(this)
{
    // setEditable(true) would build the drop-down list at once (a list view and its
    // popup window, over half a megabyte with their code), for a list that is seldom opened.
    setLineEdit(new QLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    applyFontToWidget();
}

void TComboBox::fontChanged()
{
    applyFontToWidget();
}

void TComboBox::changeEvent(QEvent *event)
{
    // QComboBox builds the list to hand it the new font. A list not built yet takes the
    // font, as it takes the palette, from the box when it is built.
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView *>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}
