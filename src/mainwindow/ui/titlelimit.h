#pragma once

#include <QObject>

class QLineEdit;

// Field titles are typed up to 12 characters: once a title box holds 12, a
// typed character or a paste is refused, while Backspace, Delete and the
// arrows still work. Texts the program puts in the box are left whole.
class TitleLimit : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxTyped = 12;

    // The filter lives as long as the box.
    static void install(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TitleLimit(QLineEdit* edit);

    QLineEdit* m_edit;
};
