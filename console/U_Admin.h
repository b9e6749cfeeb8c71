#pragma once

#include "tform.h"

// The operator console, the main window.
class TF_Admin : public TForm
{
    Q_OBJECT
public:
    explicit TF_Admin(QWidget *parent = nullptr);

    void SB_Open_TabloClick(QObject *sender);
    void SB_Close_TabloClick(QObject *sender);

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TF_Admin *F_Admin;
