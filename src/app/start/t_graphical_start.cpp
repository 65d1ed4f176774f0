// Holding Qt's start-up messages back and turning its fatal one into a plain ending.
#include "app/start/t_graphical_start.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace
{
// Swaps Qt's message handler for one that queues messages, then puts the previous handler back and
// feeds it the queue. A Qt handler is a plain function without an object, so its state sits in
// this namespace, shared by whichever t_graphical_start is alive. The queue owns copies of the
// context's strings, because the pointers are only lent for the call.
struct t_held_message
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<t_held_message> held;
std::string fatal_line; // with its line end, ready for the handler to write

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
    {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, fatal_line.data(), fatal_line.size());
        ::_exit(1); // half-built platform objects are left to the kernel, with Qt's abort
    }
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

bool named(const t_graphical_start::t_environment& environment, const char* variable)
{
    // A variable set to an empty string counts as not set: DISPLAY="" names no display.
    const char* value = environment(variable);
    return value && *value;
}
} // namespace

bool t_graphical_start::no_display_named(bool names_platform, const t_environment& environment)
{
    return !names_platform && !named(environment, "QT_QPA_PLATFORM") &&
           !named(environment, "DISPLAY") && !named(environment, "WAYLAND_DISPLAY");
}

t_graphical_start::t_graphical_start(std::string needs_desktop_line)
{
    // Filled before the handler goes in, since a fatal message may come at any moment after that
    // and the handler only writes what is ready.
    fatal_line = std::move(needs_desktop_line) + "\n";
    held.clear();
    previous_handler = qInstallMessageHandler(hold_message);
}

t_graphical_start::~t_graphical_start()
{
    started();
}

void t_graphical_start::started()
{
    // Makes the destructor harmless after started(): a second pass would put previous_handler over
    // any handler installed since.
    if (!holding_)
        return;
    holding_ = false;
    // Restored before the replay, so that a message printed during it goes straight out instead of
    // growing held while the loop walks it.
    qInstallMessageHandler(previous_handler);
    for (const auto& m : held)
    {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        if (previous_handler)
            previous_handler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
    held.clear();
}
