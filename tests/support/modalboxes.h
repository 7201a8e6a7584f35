#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Working real modal boxes. The call that opens such a box returns only once
// it is closed, so the test says beforehand what to do with it; a timer then
// finds the box as the active modal widget, from inside the box's own event
// loop, and works it as the collector would.
namespace modalboxes {

// What a message box showed, once it was answered.
struct SeenBox
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

namespace detail {

// About ten seconds of event loop turns at most: a box that never comes fails the test, not the run.
constexpr int kTries = 1000;

template <typename T>
void poll(QPointer<QWidget> before, std::function<void(T*)> act, std::shared_ptr<bool> ran, int triesLeft)
{
    QTimer::singleShot(triesLeft == kTries ? 0 : 10, [=] {
        auto* box = qobject_cast<T*>(QApplication::activeModalWidget());
        // Active too, so that keys reach the focus widget of the box.
        if (box && box != before && box->isVisible() && QApplication::activeWindow() == box) {
            *ran = true;
            act(box);
        } else if (triesLeft > 0) {
            poll<T>(before, act, ran, triesLeft - 1);
        }
    });
}

} // namespace detail

// Runs act on the next modal widget of type T to come up; the flag tells
// afterwards whether it came.
template <typename T> std::shared_ptr<bool> whenModal(std::function<void(T*)> act)
{
    auto ran = std::make_shared<bool>(false);
    detail::poll<T>(QApplication::activeModalWidget(), std::move(act), ran, detail::kTries);
    return ran;
}

namespace detail {

inline void answerInTurn(QList<QMessageBox::StandardButton> buttons, std::shared_ptr<QList<SeenBox>> seen)
{
    whenModal<QMessageBox>([buttons, seen](QMessageBox* box) {
        SeenBox now;
        now.title = box->windowTitle();
        now.text = box->text();
        now.format = box->textFormat();
        now.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            now.buttons.append(box->standardButton(b));
        seen->append(now);
        // The next box may open while this one closes: it is watched for first.
        if (buttons.size() > 1)
            answerInTurn(buttons.mid(1), seen);
        if (QAbstractButton* target = box->button(buttons.first()))
            QTest::mouseClick(target, Qt::LeftButton);
        else
            box->reject();
    });
}

} // namespace detail

// Clicks one button of each of the next message boxes in turn, and records
// what each box showed.
inline std::shared_ptr<QList<SeenBox>> answerBoxes(QList<QMessageBox::StandardButton> buttons)
{
    auto seen = std::make_shared<QList<SeenBox>>();
    detail::answerInTurn(std::move(buttons), seen);
    return seen;
}

} // namespace modalboxes

using namespace modalboxes;
