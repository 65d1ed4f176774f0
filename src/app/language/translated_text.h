// Texts in the user's language that keep every byte they were given: the translation of a text
// that may have none (the original comes back unchanged, not passed through QString), and a
// translated pattern whose %1, %2, ... take paths and error texts as they are.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class QString;

// The translation of text under context, or text itself when there is none.
std::string translated_text(const char* context, const std::string& text);

// pattern in UTF-8 with each %1 to %9 replaced by that value, the values' bytes unchanged;
// a marker without its value stays as it is.
std::string filled_text(const QString& pattern, std::initializer_list<std::string_view> values);
