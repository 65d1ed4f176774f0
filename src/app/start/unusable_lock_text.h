// What the user is told when the lock of the program's files cannot be taken, and so the
// program does not run: why, and what to do about it.
#pragma once

#include <string>

class t_instance_lock;

// The box's text for a lock that is unavailable: the folder, the reason and the remedy, in the
// user's language, with the paths byte for byte.
std::string unusable_lock_text(const t_instance_lock& lock);
