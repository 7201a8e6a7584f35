#pragma once

#include <QImage>
#include <QWidget>

// The full-screen viewer: one picture at its real size, centred on black.
// A click on the picture or a key that types a character hides it.
class TForm11 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm11(QWidget* parent = nullptr);

    // Reads the picture at path; false, with the reading error, when the file
    // is not one. The picture shown so far is dropped either way.
    bool loadPicture(const QString& path, QString* error = nullptr);
    const QImage& picture() const { return m_picture; }
    // Where the picture is drawn, cut by nothing.
    QRect pictureRect() const;
    void showFull();

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage m_picture;
};
