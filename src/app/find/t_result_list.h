// The list of the find panel's rows. Qt's list view tells a screen reader that the focus is on
// its current row whenever that row changes, also while the focus is elsewhere. When the user
// moves through the rows from the query line that is what a reader should hear; when the rows
// are made afresh (as the panel opens) it announced a row the user never went to. Rows made
// current by set_current_quietly are told only while the list itself has the focus.
#pragma once

#include <QListView>

class t_result_list : public QListView
{
    Q_OBJECT

public:
    using QListView::QListView;

    // Makes index current without telling a reader, unless the list has the focus.
    void set_current_quietly(const QModelIndex& index);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool quiet_ = false;
};
