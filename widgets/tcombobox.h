#pragma once

#include "tcontrol.h"

#include <QComboBox>

// A drop-down list with an editable text field. Its list is built when first opened.
class TComboBox : public QComboBox, public TControl
{
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);

protected:
    void fontChanged() override;
    void changeEvent(QEvent *event) override;
};
