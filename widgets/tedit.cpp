/*
 * A line edit that turns input into upper case through a validator, which rewrites the text rather
 * than rejecting it.
 */
#include "tedit.h"

#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // The length stays the same, so the cursor position needs no adjustment.
        input = TEdit::toUpperKeepingLength(input);
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), TControl(this)
{
    setMaxChars(0);
    applyFontToWidget();
}

QString TEdit::toUpperKeepingLength(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

void TEdit::setUpperCase(bool on)
{
    if (on == m_upperCase) return;
    m_upperCase = on;
    // The validator is the edit's child: replaced, it would stay until the edit goes.
    const QValidator *old = validator();
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
    delete old;
}

void TEdit::setMaxChars(int n)
{
    // Zero and negative limits become 32767, QLineEdit's default maximum.
    setMaxLength(n > 0 ? n : 32767);
}

void TEdit::fontChanged()
{
    applyFontToWidget();
}
