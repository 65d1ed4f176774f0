// The store's side of a sync: what each block shows, and the changes the server brought.
// The window's adapter runs these on the window's thread; the command line's on its own store.
#pragma once

#include "messages/sync_plan.h"

#include <vector>

class t_sync_local
{
public:
    virtual ~t_sync_local() = default;
    // The text each block shows now.
    virtual t_local_texts texts() = 0;
    // Carries out the changes in order, each only while its block still shows what it
    // expects; for each, whether it was made. conflicts are told to the user.
    virtual std::vector<bool> apply(const std::vector<t_local_op>& changes,
                                    const std::vector<t_sync_conflict>& conflicts) = 0;
};
