#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// The desktop convention for the text caret: it blinks while the user works and stops
// blinking, left shown, after a quiet period without input; the next key or click
// starts it again. A caret that blinks forever wakes the program twice a second.
// Works for every edit at once, through the application's cursor flash time.
class CaretBlink : public QObject
{
    Q_OBJECT
public:
    // Watches the application's input from now on; the quiet period starts at once.
    explicit CaretBlink(std::chrono::milliseconds quiet = std::chrono::seconds(10),
                        QObject *parent = nullptr);
    // Leaves the caret blinking as it was.
    ~CaretBlink() override;

    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rest();
    void wake();

    QTimer m_quiet;
    int m_flashTime;
    bool m_resting = false;
};
