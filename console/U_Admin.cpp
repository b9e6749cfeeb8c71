#include "U_Admin.h"

#include "U_Tablo.h"
#include "admin_layout.h"

#include <QCloseEvent>
#include <QCoreApplication>

TF_Admin *F_Admin = nullptr;

TF_Admin::TF_Admin(QWidget *parent) : TForm(parent)
{
    F_Admin = this;
    try {
        const Layout::Objects objects = Layout::build(this, AdminLayout::window(), AdminLayout::rows());
        (void)objects;
    } catch (...) {
        F_Admin = nullptr;
        throw;
    }
}

void TF_Admin::SB_Open_TabloClick(QObject *)
{
    F_Tablo->expand();
}

void TF_Admin::SB_Close_TabloClick(QObject *)
{
    F_Tablo->close();
}

void TF_Admin::closeEvent(QCloseEvent *event)
{
    // Closing the console ends the program at once, whatever the bout's state.
    event->accept();
    QCoreApplication::quit();
}
