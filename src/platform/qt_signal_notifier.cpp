// Turning the self-pipe's bytes into Qt signals.
#include "platform/qt_signal_notifier.h"

// Carries caught signals into the event loop: a readable pipe activates read_pipe, which emits
// once per signal taken. signal_pipe_ must stay declared before notifier_, which needs its
// descriptor.
qt_signal_notifier::qt_signal_notifier(const std::vector<int>& signal_numbers, QObject* parent)
    : QObject(parent), signal_pipe_(signal_numbers),
      notifier_(signal_pipe_.read_descriptor(), QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, &qt_signal_notifier::read_pipe);
}

void qt_signal_notifier::read_pipe()
{
    for (const int signal : signal_pipe_.take_signals())
        emit signal_received(signal);
}
