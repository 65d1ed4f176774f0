// The sync state's file format: a first line naming the format, then one line per field,
// fields separated by tabs, with backslash, tab, CR and LF inside a field written as \\, \t,
// \r and \n; the last line counts the events, so that a cut file is seen as such.
//   Horavex sync state 1
//   collection<TAB>URL
//   token<TAB>TOKEN
//   event<TAB>KIND<TAB>HREF<TAB>ETAG<TAB>YR MTH DAY HR QTR_HR<TAB>TEXT
//   occurrence<TAB>YR MTH DAY HR QTR_HR<TAB>TEXT        (of the repeating event above it)
//   end<TAB>NUMBER OF EVENTS
#include "messages/t_sync_state.h"

#include <charconv>
#include <cstdint>

namespace
{
// parse_sync_state compares the whole first line with this text, so changing it makes it refuse
// every file written before the change.
constexpr std::string_view first_line = "Horavex sync state 1";

// Keeps raw tabs and line feeds out of a field, because split cuts on the one and parse_sync_state
// on the other. The three characters a, tab, b become the four characters a\tb.
std::string escaped(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (const char c : field)
        switch (c)
        {
        // Without the doubling, a text that holds a backslash followed by the letter n would come
        // back as a line feed.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    return out;
}

// Undoes escaped and is strict about it: a backslash at the very end or before an unlisted letter
// gives nullopt, on which parse_sync_state refuses the whole text. An empty field is valid and
// gives an empty string.
std::optional<std::string> unescaped(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] != '\\')
        {
            out += field[i];
            continue;
        }
        // Moves on to the character after the backslash, and the loop's own step then passes it.
        // So two backslashes and an n read as one backslash and an n, not as a backslash and a
        // line feed.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// These words are part of the file format. kind_named finds kinds by comparing with them, so the
// two directions cannot drift apart.
const char* kind_name(t_sync_event_kind kind)
{
    switch (kind)
    {
    case t_sync_event_kind::own:
        return "own";
    case t_sync_event_kind::foreign:
        return "foreign";
    case t_sync_event_kind::repeating:
        return "repeating";
    case t_sync_event_kind::ignored:
        break;
    }
    return "ignored";
}

std::optional<t_sync_event_kind> kind_named(std::string_view name)
{
    // A kind left out of this list could still be written, but its event line would be refused on
    // reading.
    for (const auto kind : {t_sync_event_kind::own, t_sync_event_kind::foreign,
                            t_sync_event_kind::repeating, t_sync_event_kind::ignored})
        if (name == kind_name(kind))
            return kind;
    return std::nullopt;
}

std::string key_text(const t_mess_key& key)
{
    return std::to_string(key.yr) + ' ' + std::to_string(key.mth) + ' ' + std::to_string(key.day) +
           ' ' + std::to_string(key.hr) + ' ' + std::to_string(key.qtr_hr);
}

// Takes exactly five integers with one space between neighbours, as key_text writes them, e.g.
// "2028 7 14 15 -1". from_chars accepts the minus sign but skips no blanks, so a second space in a
// row fails.
std::optional<t_mess_key> key_of(std::string_view text)
{
    std::int32_t parts[5];
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 5; ++i)
    {
        if (i > 0)
        {
            if (p == end || *p != ' ')
                return std::nullopt;
            ++p;
        }
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc())
            return std::nullopt;
        p = next;
    }
    // Something left over, such as a sixth number, makes the key invalid.
    if (p != end)
        return std::nullopt;
    return t_mess_key{parts[0], parts[1], parts[2], parts[3], parts[4]};
}

// Gives at least one field, even for an empty line, so the caller may read fields[0] unchecked.
// Empty fields count: "token" and a tab give two, the second empty. The views point into the
// caller's text and hold only as long as it does.
std::vector<std::string_view> split(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos)
            return fields;
        from = tab + 1;
    }
}
} // namespace

std::string format_sync_state(const t_sync_state& state)
{
    std::string out(first_line);
    out += "\ncollection\t" + escaped(state.collection) + "\ntoken\t" + escaped(state.token) + '\n';
    for (const t_sync_entry& e : state.entries)
    {
        out += std::string("event\t") + kind_name(e.kind) + '\t' + escaped(e.href) + '\t' +
               escaped(e.etag) + '\t' + key_text(e.key) + '\t' + escaped(e.agreed) + '\n';
        for (const t_sync_occurrence& o : e.occurrences)
            out += "occurrence\t" + key_text(o.key) + '\t' + escaped(o.text) + '\n';
    }
    // Counts the events alone: two events with five occurrences between them end with 2.
    out += "end\t" + std::to_string(state.entries.size()) + '\n';
    return out;
}

// Reads the text in one pass and gives up at the first line that does not fit, so a caller gets
// the whole state or none. An empty text never enters the loop and fails at the final check.
std::optional<t_sync_state> parse_sync_state(std::string_view text)
{
    t_sync_state state;
    std::size_t from = 0;
    int line_number = 0;
    bool ended = false;
    while (from < text.size())
    {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos || ended)
            return std::nullopt; // a cut last line, or lines after the end
        const std::string_view line = text.substr(from, lf - from);
        from = lf + 1;
        ++line_number;
        if (line_number == 1)
        {
            // A file converted to CR LF line ends fails here, as the CR stays part of the line.
            if (line != first_line)
                return std::nullopt;
            continue;
        }
        const auto fields = split(line);
        const std::string_view what = fields[0];
        // These two lines are known by position as well as by name, so neither can be missing or
        // swapped. An empty token passes, since its line still has two fields.
        if (line_number == 2 || line_number == 3)
        {
            const char* expected = line_number == 2 ? "collection" : "token";
            if (what != expected || fields.size() != 2)
                return std::nullopt;
            const auto value = unescaped(fields[1]);
            if (!value)
                return std::nullopt;
            (line_number == 2 ? state.collection : state.token) = *value;
        }
        else if (what == "event" && fields.size() == 6)
        {
            const auto kind = kind_named(fields[1]);
            const auto href = unescaped(fields[2]);
            const auto etag = unescaped(fields[3]);
            const auto key = key_of(fields[4]);
            const auto agreed = unescaped(fields[5]);
            // An empty ETag is allowed, for it means not known, but an event without a path is
            // refused.
            if (!kind || !href || href->empty() || !etag || !key || !agreed)
                return std::nullopt;
            state.entries.push_back({*href, *etag, *kind, *key, *agreed, {}});
        }
        else if (what == "occurrence" && fields.size() == 3)
        {
            const auto key = key_of(fields[1]);
            const auto occurrence_text = unescaped(fields[2]);
            // The test for an empty list must come before back(), which needs an entry to exist.
            if (state.entries.empty() ||
                state.entries.back().kind != t_sync_event_kind::repeating || !key ||
                !occurrence_text)
                return std::nullopt;
            state.entries.back().occurrences.push_back({*key, *occurrence_text});
        }
        else if (what == "end" && fields.size() == 2)
        {
            std::size_t count = 0;
            const auto [p, ec] =
                std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), count);
            // Comparing p with the field's end refuses a count with something after it, such as
            // "3x".
            if (ec != std::errc() || p != fields[1].data() + fields[1].size() ||
                count != state.entries.size())
                return std::nullopt;
            ended = true;
        }
        else
            return std::nullopt;
    }
    // A text cut exactly between two lines has only well-formed lines, and the missing end line is
    // what gives it away.
    if (!ended)
        return std::nullopt;
    return state;
}
