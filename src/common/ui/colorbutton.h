#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

// A button that shows a colour and lets the collector choose another one in
// the colour dialog.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    // Asks for a colour starting from current; an invalid colour is a cancel.
    using Chooser = std::function<QColor(QWidget* parent, const QColor& current)>;

    explicit ColorButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }

    // Tests answer the colour dialog through this; an empty chooser restores it.
    static void setChooser(Chooser chooser);

public slots:
    void setColor(const QColor& color);
    void choose();

signals:
    void colorChanged(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateSwatch();

    QColor m_color;
};
