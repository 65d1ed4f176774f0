// The folder that holds the socket between two copies of the program: one that only this user
// can enter, so that nobody else can put a socket of their own in its place. That is
// $XDG_RUNTIME_DIR, which the system makes for the session (0700, the user's), when it is
// such a folder; otherwise a folder of the program's own in the temporary folder,
// "horavex-<uid>", made 0700 and used only when it is a real folder (not a link), belongs to
// the user and is closed to everyone else.
#pragma once

#include <functional>
#include <string>

struct t_private_socket_folder
{
    std::string path;    // empty when no such folder can be had
    std::string problem; // then why, in English: a path and what is wrong with it
};

using t_environment_lookup = std::function<const char*(const char*)>;

// The folder, from the environment's XDG_RUNTIME_DIR and TMPDIR (the temporary folder being
// "/tmp" when TMPDIR names none). May make the fallback folder; changes nothing else.
t_private_socket_folder private_socket_folder(const t_environment_lookup& environment);

// Empty when path is a folder (links not followed when follow_links is false) that belongs to
// this user and that nobody else may enter or change; else what is wrong with it.
std::string private_folder_problem(const std::string& path, bool follow_links);
