/*
 * Constructs both boxes, handing each widget to its own TControl base.
 */
#include "tcheckbox.h"

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent), TControl(this) {}

TRadioButton::TRadioButton(QWidget *parent) : QRadioButton(parent), TControl(this) {}
