// Text typed into the edit line for a block and not entered: a draft, kept per block until it
// is entered or typed back to the block's message, and from one run to the next in a section
// of the settings file of its own, "Drafts", after the given ones. Each entry's key names the
// block ("2031", "2031-03", "2031-03-21", "2031-03-21 10", "2031-03-21 10:15"), its value is
// the text. A draft is never a message: it is neither stored, nor saved, nor logged.
#pragma once

#include "messages/t_mess_key.h"
#include "platform/t_date_time.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

class t_profile_file;

class t_mess_drafts
{
public:
    static constexpr const char* section = "Drafts";

    // Keeps text as the draft of key, in place of an earlier one. An empty text is no draft:
    // it drops the one kept.
    void keep(const t_mess_key& key, const std::string& text);
    void drop(const t_mess_key& key);
    // The draft of key, or null.
    const std::string* find(const t_mess_key& key) const;
    std::size_t count() const { return drafts_.size(); }

    // Takes the drafts of the file's section in place of those held, leaving out every entry
    // whose key names no block and every block that has begun by now (no entry can be made for
    // it any more).
    void read(const t_profile_file& file, t_date_time now);
    // Replaces the file's section with the drafts held, in the order of their blocks; no
    // section when there are none.
    void write(t_profile_file& file) const;

    // The entry key for a block, and back; empty for a text that names no block.
    static std::string key_text(const t_mess_key& key);
    static std::optional<t_mess_key> key_of(const std::string& text);

private:
    struct t_order
    {
        bool operator()(const t_mess_key& a, const t_mess_key& b) const
        {
            return std::tie(a.yr, a.mth, a.day, a.hr, a.qtr_hr) <
                   std::tie(b.yr, b.mth, b.day, b.hr, b.qtr_hr);
        }
    };
    std::map<t_mess_key, std::string, t_order> drafts_;
};
