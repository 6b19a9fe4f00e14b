#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace cw
{

// Runs `handler` on the next modal dialog that opens, from inside its event
// loop, so a test can fill and close dialogs that the code under test shows
// with exec(). The handler must close the dialog (accept, reject or a click on
// a button that does). When no modal dialog appears within `timeoutMs`, the
// handler is not run and `*missed` (when given) is set to true.
inline void answerNextDialog(std::function<void(QDialog *)> handler, bool *missed = nullptr,
                             int timeoutMs = 5000)
{
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    QWidget *before = QApplication::activeModalWidget();
    QPointer<QWidget> previous(before);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=]() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (dialog && dialog != previous.data() && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            handler(dialog);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (missed)
                *missed = true;
        }
    });
    timer->start();
}

// Finds a child by object name and type, or nullptr.
template <typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

} // namespace cw
