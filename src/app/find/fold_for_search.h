// The form in which the find list compares a query with the messages: Unicode canonical
// decomposition with the combining marks dropped, and full Unicode case folding, so that
// "cafe" finds "Café" and "CAFÉ", "strasse" "Straße" and "finance" "ﬁnance".
#pragma once

#include "messages/t_text_fold.h"

#include <string>
#include <string_view>

// text and the result are UTF-8; invalid bytes become U+FFFD as QString reads them.
std::string fold_for_search(std::string_view text);
// The same for a text of characters below U+0800 (ASCII, Latin, Greek, Cyrillic, Hebrew,
// Arabic ...) and the punctuation and currency signs U+2000 to U+20CF, folded one character at
// a time by tables, into out; false, with out unspecified, for any other text
// (fold_for_search takes the whole Unicode path for it).
bool fold_for_search_quickly(std::string_view text, std::string& out);
// The fold of the find rows: fold_for_search, with fold_for_search_quickly as its quick form.
t_text_fold search_fold();
