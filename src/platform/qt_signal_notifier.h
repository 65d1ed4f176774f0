// The signals that end the program, as a Qt signal: the self-pipe's read end is watched by the
// event loop, and each signal that came is reported once, outside the signal handler.
#pragma once

#include "platform/t_signal_pipe.h"

#include <QObject>
#include <QSocketNotifier>
#include <vector>

class qt_signal_notifier : public QObject
{
    Q_OBJECT

public:
    // Catches signal_numbers as t_signal_pipe does (and throws as it does).
    explicit qt_signal_notifier(const std::vector<int>& signal_numbers, QObject* parent = nullptr);

    const t_signal_pipe& pipe() const { return signal_pipe_; }

signals:
    // Once for each signal that came, in the order they came.
    void signal_received(int signal);

private:
    void read_pipe();

    t_signal_pipe signal_pipe_;
    QSocketNotifier notifier_;
};
