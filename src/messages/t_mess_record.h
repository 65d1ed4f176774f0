// One record as the store keeps it, in 16 bytes: the code of its key, where its text begins in
// the store's text arena (it ends where the next record's begins: the arena holds the texts in
// the order of the records), and the record before it with the same key, so that the records of
// one key are found without a walk over all of them.
#pragma once

#include "messages/key_code.h"

#include <cstdint>

struct t_mess_record
{
    std::uint64_t code : key_code::code_bits;
    std::uint64_t text_high : 64 - key_code::code_bits;
    std::uint32_t text_low;
    // One more than the position of the previous record with the same key; 0 for none.
    std::uint32_t previous;

    static constexpr std::uint64_t longest_arena = std::uint64_t(1) << (96 - key_code::code_bits);

    // Left undefined, for buffers that are filled after they grow.
    t_mess_record() = default;
    t_mess_record(t_key_code key, std::uint64_t text_start, std::uint32_t previous_record = 0)
        : code(key), text_high(text_start >> 32), text_low(std::uint32_t(text_start)),
          previous(previous_record)
    {
    }
    std::uint64_t text_start() const { return std::uint64_t(text_high) << 32 | text_low; }
    void set_text_start(std::uint64_t start)
    {
        text_high = start >> 32;
        text_low = std::uint32_t(start);
    }
    bool removed() const { return code == key_code::none; }
};

static_assert(sizeof(t_mess_record) == 16);
