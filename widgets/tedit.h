#pragma once

#include "tcontrol.h"

#include <QLineEdit>

// A one-line edit. Upper-case conversion applies to typed and pasted text alike;
// a maximum length of 0 means no limit.
class TEdit : public QLineEdit, public TControl
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    bool upperCase() const { return m_upperCase; }
    void setUpperCase(bool on);
    void setMaxChars(int n);
    void setCentered(bool on)
    {
        setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Character for character, so that the length limit keeps its meaning ("ß" stays one).
    static QString toUpperKeepingLength(const QString &text);

protected:
    void fontChanged() override;

private:
    bool m_upperCase = false;
};
