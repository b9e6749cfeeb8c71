#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one way failures reach the operator: a modal critical box with the program's
// name as caption and the error's message as text, owned by the console and centred on
// it. Boxes never stack: an error that arrives while one is open is shown after it.
namespace ErrorBox {

// The program's name as the operator knows it from the menu and the shortcuts, in the
// messages' language: not the file name, which is a technical one.
QString caption();

// The message of an error: the innermost non-empty message of a chain of nested
// errors, followed by "." unless empty or ending in a character up to "." in code.
// Errors that are not std::exception give the empty text.
QString messageOf(std::exception_ptr error);
QString withFullStop(const QString &message);

// Shows the box for this error, or queues it while another box is open.
void report(std::exception_ptr error);
void report(const QString &text);

// Replaces the modal box (tests). The presenter gets the caption and the text.
using Presenter = std::function<void(const QString &caption, const QString &text)>;
void setPresenter(Presenter presenter);

} // namespace ErrorBox
