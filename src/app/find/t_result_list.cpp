// The find panel's list: see the header.
#include "app/find/t_result_list.h"

void t_result_list::set_current_quietly(const QModelIndex& index)
{
    quiet_ = true;
    setCurrentIndex(index);
    quiet_ = false;
}

void t_result_list::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (quiet_ && !hasFocus())
        QAbstractItemView::currentChanged(current, previous); // the same, but for the reader
    else
        QListView::currentChanged(current, previous);
}
