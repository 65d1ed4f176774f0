// The lines of the whole store as the data file holds them, for the close's write and the
// background rewrite: the store is cut into parts of consecutive records, the parts are put into
// lines on parallel threads, each into a buffer of its own, and the calling thread hands the
// buffers to the file in the store's order while the next parts are being made; the hash of
// what was written follows on a thread of its own. The bytes are those of append_mess_line for
// each record in turn.
#pragma once

#include "messages/t_mess_list.h"
#include "platform/t_atomic_file_writer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// How the work is shared out: records_per_part consecutive places of the store go into one
// buffer (about a megabyte of lines at the usual length), made by up to makers threads beside
// the calling one; makers 0 makes every part on the calling thread. With makers, a follow runs
// on a thread of its own, or with follower_thread false on the calling thread as well (as it
// does when no thread can be had for it).
struct t_store_lines_plan
{
    std::size_t records_per_part = 16384;
    std::size_t makers = 0;
    bool follower_thread = true;

    // The plan for a store of this many places on this machine: as many makers as
    // worker_count gives, but no more than there are parts after the first (which the calling
    // thread makes while they start), none when the store fills a single part.
    static t_store_lines_plan for_store(std::size_t places);
};

using t_store_bytes = std::function<void(std::string_view bytes)>;

// Hands the lines of every record of list, in list order, to write: a part at a time (parts
// of removed records only are left out), each one once, on the calling thread. follow, when
// given, gets the same parts in the same order once write has taken each, on a thread of its
// own while write goes on with the next parts. The first exception that making, writing or
// following a part raises is raised again here, once the threads have stopped; the parts after
// it are not written.
void write_store_lines(const t_mess_list& list, const t_store_bytes& write);
void write_store_lines(const t_mess_list& list, const t_store_bytes& write,
                       const t_store_lines_plan& plan);
void write_store_lines(const t_mess_list& list, const t_store_bytes& write,
                       const t_store_bytes& follow, const t_store_lines_plan& plan);
// The same into writer: its write on the calling thread, and its hash and the disk's start on
// another.
void write_store_lines(const t_mess_list& list, t_atomic_file_writer& writer);

// The same lines appended to out, made one after another on the calling thread.
void append_store_lines(std::string& out, const t_mess_list& list);
