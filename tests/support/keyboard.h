#pragma once

#include <QApplication>
#include <QtTest>

// Types text into the focused widget, one key per character, as a keyboard
// does. QTest::keyClicks goes through Latin-1 and types nothing for "ł" or
// an emoji: those come as keys of their own text here.
inline void typeIntoFocus(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(focus, c.toLatin1());
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}
