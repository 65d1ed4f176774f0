// Filling the store's index with the many records of a start-up load at once, on parallel
// threads: each thread fills parts of the index of its own, so that no two threads ever touch
// the same table.
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_index.h"

#include <cstddef>
#include <vector>

// Enters the records of runs, which take the positions from first on in order, into index,
// as t_mess_list::add would one by one, with up to workers threads. Only the records' keys
// are read, so another thread may move their texts away meanwhile.
void fill_index(t_mess_index& index, const std::vector<std::vector<t_list_itm>>& runs,
                std::size_t first, std::size_t workers);
