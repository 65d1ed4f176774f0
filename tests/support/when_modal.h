// For widget tests of modal dialogs: answers the next modal window that opens, from the event
// loop the dialog runs, so that no test blocks on it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs answer on the next modal window that opens.
inline void when_modal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, answer]
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             poll->stop();
                             poll->deleteLater();
                             answer(modal);
                         }
                     });
    poll->start(10);
}
