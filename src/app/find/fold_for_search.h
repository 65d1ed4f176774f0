// The form in which the find list compares a query with the messages: Unicode canonical
// decomposition with the combining marks dropped, and full Unicode case folding, so that
// "cafe" finds "Café" and "CAFÉ", "strasse" "Straße" and "finance" "ﬁnance".
#pragma once

#include <string>
#include <string_view>

// text and the result are UTF-8; invalid bytes become U+FFFD as QString reads them.
std::string fold_for_search(std::string_view text);
