#pragma once

#include <QImage>
#include <QWidget>

// A lightweight picture drawn scaled to the object's rectangle, blended through its alpha.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    // Throws std::runtime_error when the picture cannot be read.
    void loadPicture(const QString &path);
    // Throws as loadPicture() would where the picture's header says it cannot be read.
    static void checkPicture(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
