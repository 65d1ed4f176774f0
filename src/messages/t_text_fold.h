// How the find rows fold texts (UTF-8) into the form in which queries and texts are compared,
// e.g. without case and accents: the fold of any text, and a quick one for the texts it can
// fold cheaply as they are compared (e.g. those of common characters, folded one character at
// a time by a table). The find rows keep a folded copy only of the texts the quick fold cannot
// do; the others are read from the store and folded again whenever a query is compared.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct t_text_fold
{
    // The fold of any text. A rebuild of many rows may call it on several threads at once.
    std::function<std::string(std::string_view)> whole;
    // Folds text into out (replacing what it held) and gives true, when the text is of the kind
    // it folds; false otherwise. What it gives must be exactly what whole gives. Called on
    // several threads at once. Null: every text keeps its folded copy.
    bool (*quick)(std::string_view text, std::string& out) = nullptr;
};
