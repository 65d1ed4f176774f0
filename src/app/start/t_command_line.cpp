// The option table and the two readings of the command line.
#include "app/start/t_command_line.h"

#include "app/language/translated_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace
{
struct t_option
{
    const char* long_name;
    char short_name;   // '\0': none
    const char* value; // the name of its value in the help; null: it takes none
    t_command_action action;
    const char* description;
};

// Every option of the program; a new option is a new line here (and its action in main).
constexpr t_option program_options[] = {
    {"help", 'h', nullptr, t_command_action::help,
     QT_TRANSLATE_NOOP("t_command_line", "Show this help and exit")},
    {"version", 'v', nullptr, t_command_action::version,
     QT_TRANSLATE_NOOP("t_command_line", "Show the program's version and exit")},
    {"export", '\0', "FILE", t_command_action::export_icalendar,
     QT_TRANSLATE_NOOP("t_command_line",
                       "Write the messages as iCalendar to FILE (- for standard output)")},
    {"sync", '\0', nullptr, t_command_action::sync,
     QT_TRANSLATE_NOOP("t_command_line",
                       "Sync the messages once with the calendar server and exit")},
    {"password-file", '\0', "FILE", t_command_action::sync,
     QT_TRANSLATE_NOOP("t_command_line",
                       "With --sync: the password from FILE (readable by its owner only)")},
};

// Qt's options that take the next argument as their value, written with one dash (Qt takes
// them with two as well). Only skipped over here: Qt itself reads them.
constexpr std::string_view qt_options_with_value[] = {
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-qwindowicon",
    "-qwindowtitle",
    "-display",
    "-geometry",
    "-title",
    "-icon",
    "-name",
    "-visual",
    "-style",
    "-stylesheet",
    "-session",
};

// Qt's options that take no value, and those written with their value after "=".
constexpr std::string_view qt_options_alone[] = {
    "-reverse", "-nograb", "-dograb", "-sync", "-widgetcount", "-testability",
};
constexpr std::string_view qt_options_with_equals[] = {"-qmljsdebugger", "-style", "-stylesheet"};

// The context of the texts below, which show in English until the program's translation is
// installed: the command line is read before that, for --help and --version even before the
// application object exists.
constexpr const char* text_context = "t_command_line";

std::string_view with_one_dash(std::string_view arg)
{
    if (arg.size() > 2 && arg.substr(0, 2) == "--")
        arg.remove_prefix(1);
    return arg;
}

bool takes_qt_value(std::string_view arg)
{
    return std::find(std::begin(qt_options_with_value), std::end(qt_options_with_value),
                     with_one_dash(arg)) != std::end(qt_options_with_value);
}

template <std::size_t n> bool among(const std::string_view (&names)[n], std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// An option Qt may take that needs no value of the next argument: a flag, or a name with its
// value after "=".
bool qt_option_alone(std::string_view arg)
{
    const std::string_view name = with_one_dash(arg);
    if (among(qt_options_alone, name))
        return true;
    const auto equals = name.find('=');
    return equals != std::string_view::npos &&
           (among(qt_options_with_equals, name.substr(0, equals)) ||
            among(qt_options_with_value, name.substr(0, equals)));
}

const t_option* own_option(std::string_view arg)
{
    for (const auto& option : program_options)
        if (arg == std::string("--") + option.long_name ||
            (option.short_name != '\0' && arg.size() == 2 && arg[0] == '-' &&
             arg[1] == option.short_name))
            return &option;
    return nullptr;
}

// "--export=x", "--help=x": one of the program's options written with its value.
const t_option* own_option_with_value(std::string_view arg)
{
    const auto equals = arg.find('=');
    return equals == std::string_view::npos ? nullptr : own_option(arg.substr(0, equals));
}

t_command_line answer(const t_option& option, std::string value = {})
{
    t_command_line result;
    result.action = option.action;
    result.value = std::move(value);
    if (option.action == t_command_action::help)
        result.output = usage_text();
    else if (option.action == t_command_action::version)
        result.output = std::string("Horavex ") + program_version + "\n";
    return result;
}

t_command_line fault(const std::string& what);

// --sync, with the value of a --password-file among args.
t_command_line password_file_among(const std::vector<std::string>& args)
{
    t_command_line result;
    result.action = t_command_action::sync;
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "--password-file" && i + 1 < args.size())
            result.value = args[i + 1];
        else if (arg.rfind("--password-file=", 0) == 0)
            result.value = arg.substr(16);
    }
    return result;
}

t_command_line fault(const std::string& what)
{
    t_command_line result;
    result.action = t_command_action::usage_error;
    result.error = "horavex: " + what + "\n" + usage_text();
    result.exit_status = 2;
    return result;
}
} // namespace

std::string usage_text()
{
    std::string text =
        QCoreApplication::translate("t_command_line",
                                    "Usage: horavex [options]\n"
                                    "A calendar and diary that shows time as nested blocks.\n"
                                    "\n"
                                    "Options:\n")
            .toStdString();
    const auto names_of = [](const t_option& option)
    {
        std::string names = option.short_name != '\0'
                                ? std::string("  -") + option.short_name + ", --"
                                : std::string("      --");
        names += option.long_name;
        if (option.value)
            names += std::string(" ") + option.value;
        return names;
    };
    std::size_t width = 18; // the descriptions line up two spaces after the longest names
    for (const auto& option : program_options)
        width = std::max(width, names_of(option).size() + 2);
    for (const auto& option : program_options)
    {
        std::string names = names_of(option);
        names.resize(width, ' ');
        text += names + translated_text(text_context, option.description) + "\n";
    }
    text += QCoreApplication::translate(
                "t_command_line",
                "\nQt's own options (-platform, -display, -style, -reverse, -qwindowgeometry and\n"
                "the others) are taken as well.\n")
                .toStdString();
    return text;
}

t_command_line read_command_line(const std::vector<std::string>& args, t_qt_options qt)
{
    t_command_line result;
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        if (arg == "--")
        {
            if (i + 1 < args.size())
                return fault(filled_text(
                    QCoreApplication::translate("t_command_line", "unexpected argument '%1'"),
                    {args[i + 1]}));
            break;
        }
        if (const auto* option = own_option(arg);
            option && option->action == t_command_action::sync && !option->value)
            return password_file_among(args); // --sync with its --password-file, wherever
        if (const auto* option = own_option(arg))
        {
            if (!option->value)
                return answer(*option);
            if (i + 1 == args.size() || args[i + 1].empty())
                return fault(std::string("option '") + args[i] + "' needs a value (" +
                             option->value + ")");
            return answer(*option, args[i + 1]); // whatever it looks like, as for Qt's
        }
        if (const auto* option = own_option_with_value(arg))
        {
            const std::string value(arg.substr(arg.find('=') + 1));
            if (!option->value)
                return fault(filled_text(
                    QCoreApplication::translate("t_command_line", "option '--%1' takes no value"),
                    {option->long_name}));
            if (value.empty())
                return fault(filled_text(QCoreApplication::translate(
                                             "t_command_line", "option '--%1' needs a value (%2)"),
                                         {option->long_name, option->value}));
            return answer(*option, value);
        }
        // Before the application object exists, Qt's own options are let through (and judged
        // again once Qt has taken what it takes); anything else is a fault already, so that a
        // wrong command line is answered without a display.
        if (qt == t_qt_options::still_there)
        {
            if (takes_qt_value(arg))
            {
                result.names_platform = result.names_platform || with_one_dash(arg) == "-platform";
                ++i; // its value, whatever it looks like
                continue;
            }
            if (qt_option_alone(arg))
                continue;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return fault(filled_text(
                QCoreApplication::translate("t_command_line", "unknown option '%1'"), {args[i]}));
        return fault(filled_text(
            QCoreApplication::translate("t_command_line", "unexpected argument '%1'"), {args[i]}));
    }
    return result;
}
