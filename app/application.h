#pragma once

#include <QApplication>

// The application object: every error that escapes an event handler ends here
// and is shown in the error box; the program carries on.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
