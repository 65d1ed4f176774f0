// Translated texts that keep the bytes they were given: see the header.
#include "app/language/translated_text.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

std::string translated_text(const char* context, const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return text; // no translation holds a NUL
    const QString translation = QCoreApplication::translate(context, text.c_str());
    // translate() hands back the source text when it finds no translation. Returning text itself
    // then keeps bytes that are not valid UTF-8, which the trip through QString would have
    // replaced.
    return translation == QString::fromStdString(text) ? text : translation.toStdString();
}

std::string filled_text(const QString& pattern, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> value_list(values);
    const std::string utf8 = pattern.toStdString();
    std::string filled;
    // One pass over the pattern, so a %2 inside a value is not filled in turn. With two values, %3
    // gives index 2, fails the bound and is copied as written.
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        const char next = i + 1 < utf8.size() ? utf8[i + 1] : '\0';
        const std::size_t index = std::size_t(next - '1');
        if (utf8[i] == '%' && next >= '1' && next <= '9' && index < value_list.size())
        {
            filled += value_list[index];
            ++i;
        }
        else
        {
            filled += utf8[i];
        }
    }
    return filled;
}
