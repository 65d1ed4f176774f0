// The installed translator and the filling in of arguments: see the header.
#include "platform/translatable.h"

#include <utility>
#include <vector>

namespace
{
// The static is built on the first call, so a text can be looked up even while other files' static
// objects are still being set up.
t_translator& installed()
{
    static t_translator translator;
    return translator;
}
} // namespace

void install_translator(t_translator translator)
{
    installed() = std::move(translator);
}

std::string translated(const char* context, const char* text)
{
    const t_translator& translator = installed();
    // Calling an empty std::function throws, so it is tested first.
    return translator ? translator(context, text) : std::string(text);
}

std::string with_arguments(std::string_view pattern,
                           std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> args(arguments);
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const bool numbered = pattern[i] == '%' && i + 1 < pattern.size() &&
                              pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        // args.size() stands for "no argument here", so ordinary characters and numbers too high
        // share the copying branch: with two arguments, %2 gives n = 1 and is replaced, %3 gives 2
        // and is kept.
        const std::size_t n = numbered ? std::size_t(pattern[i + 1] - '1') : args.size();
        if (n < args.size())
        {
            result += args[n];
            ++i;
        }
        else
            result += pattern[i];
    }
    return result;
}
