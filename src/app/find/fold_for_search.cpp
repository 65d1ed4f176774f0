// Folding for the find list: see the header. Decomposition, dropping marks and case folding
// all work one character at a time (the reordering of marks that decomposition does concerns
// only marks, which go), so the texts of a diary, written in characters below U+0800 and the
// common punctuation, are folded by tables made once from the Unicode path; other texts take
// that path whole.
#include "app/find/fold_for_search.h"

#include <QChar>
#include <QString>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <array>

namespace
{
bool is_mark(char32_t code_point)
{
    switch (QChar::category(code_point))
    {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// ICU's full case folding, which Qt's own folding (one character to one) lacks: "ß" becomes
// "ss" and "ﬁ" "fi", as they do in a query typed without them.
QString full_case_fold(const QString& text)
{
    // No character folds to more than three.
    QString folded(text.size() * 3, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), int32_t(folded.size()),
                      reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                      U_FOLD_CASE_DEFAULT, &error);
    if (U_FAILURE(error))
        return text.toCaseFolded(); // cannot happen with room for three each; the simple form
    folded.truncate(length);
    return folded;
}

std::string fold_by_unicode(std::string_view text)
{
    // Folding can give characters that decompose ("İ" gives "i" and a dot above), so the text
    // is decomposed before and after it.
    const QString decomposed = full_case_fold(QString::fromUtf8(text.data(), qsizetype(text.size()))
                                                  .normalized(QString::NormalizationForm_D))
                                   .normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i)
    {
        const QChar c = decomposed[i];
        if (c.isHighSurrogate() && i + 1 < decomposed.size() && decomposed[i + 1].isLowSurrogate())
        {
            const char32_t code_point = QChar::surrogateToUcs4(c, decomposed[i + 1]);
            if (!is_mark(code_point))
                kept.append(decomposed.mid(i, 2));
            ++i;
        }
        else if (!is_mark(c.unicode()))
            kept.append(c);
    }
    return kept.toStdString();
}

// The folded form of every two-byte character, U+0080 to U+07FF.
constexpr char32_t first_two_byte = 0x80;
constexpr char32_t past_two_byte = 0x800;
using t_two_byte_table = std::array<std::string, past_two_byte - first_two_byte>;

const t_two_byte_table& two_byte_folds()
{
    static const t_two_byte_table table = []
    {
        t_two_byte_table t;
        for (char32_t c = first_two_byte; c < past_two_byte; ++c)
        {
            const char utf8[] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            t[c - first_two_byte] = fold_by_unicode(std::string_view(utf8, 2));
        }
        return t;
    }();
    return table;
}
// The folded form of the punctuation and currency signs U+2000 to U+20CF (dashes, quotes, the
// ellipsis, the euro sign), three bytes each, which everyday texts hold beside letters.
constexpr char32_t first_punctuation = 0x2000;
constexpr char32_t past_punctuation = 0x20D0;
using t_punctuation_table = std::array<std::string, past_punctuation - first_punctuation>;

const t_punctuation_table& punctuation_folds()
{
    static const t_punctuation_table table = []
    {
        t_punctuation_table t;
        for (char32_t c = first_punctuation; c < past_punctuation; ++c)
        {
            const char utf8[] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                                 char(0x80 | (c & 0x3F))};
            t[c - first_punctuation] = fold_by_unicode(std::string_view(utf8, 3));
        }
        return t;
    }();
    return table;
}
} // namespace

bool fold_for_search_quickly(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    const t_two_byte_table* table = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            out += byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : char(byte);
        else if (byte >= 0xC2 && byte <= 0xDF && i + 1 < text.size() &&
                 (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
        {
            if (!table)
                table = &two_byte_folds();
            const char32_t c = char32_t(byte & 0x1F) << 6 |
                               char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F);
            out += (*table)[c - first_two_byte];
            ++i;
        }
        else if (byte == 0xE2 && i + 2 < text.size() &&
                 (static_cast<unsigned char>(text[i + 1]) & 0xFC) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80)
        {
            const char32_t c = 0x2000 |
                               char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                               char32_t(static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if (c >= past_punctuation)
                return false;
            out += punctuation_folds()[c - first_punctuation];
            i += 2;
        }
        else
            return false; // another character, or bytes that are not UTF-8
    }
    return true;
}

std::string fold_for_search(std::string_view text)
{
    std::string out;
    if (fold_for_search_quickly(text, out))
        return out;
    return fold_by_unicode(text);
}

t_text_fold search_fold()
{
    return t_text_fold{fold_for_search, fold_for_search_quickly};
}
