// The rows of the find panel: the messages whose text contains the query (compared without
// case and accents), or with an empty query the agenda (the messages whose block has not ended
// yet), in time order, one row per block with the text the calendar shows for it. Each row
// reads "date time — level — text" in the locale's words. The first page is ready when
// set_query returns; the view asks for the rest a page at a time as it scrolls.
#pragma once

#include "messages/t_find_index.h"
#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "platform/t_clock.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QString>

#include <vector>

class t_find_model : public QAbstractListModel
{
    Q_OBJECT

public:
    enum t_role
    {
        level_role = Qt::UserRole + 1, // int, 0 year .. 4 quarter hour
        yr_role,                       // the key's five components, int each
        mth_role,
        day_role,
        hr_role,
        qtr_hr_role,
    };
    // Rows made ready at a time: the first screen, then each further page.
    static constexpr int page_rows = 50;

    // clock gives the agenda's present moment; time_24_hour and locale the words of the rows.
    t_find_model(const t_clock& clock, bool time_24_hour, const QLocale& locale = QLocale::system(),
                 QObject* parent = nullptr);

    // Takes every message of list afresh (after a load); then the query runs again.
    void rebuild(const t_mess_list& list);
    // Takes rows made elsewhere (on another thread, from the whole store) in place of its own;
    // then the query runs again.
    void rebuild(t_find_index&& index);
    // After item was appended to the store / every record of key removed from it; the query
    // runs again, keeping at least as many rows as were there.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // Runs query (an empty or blank one gives the agenda) and makes its first page ready.
    void set_query(const QString& query);
    // The agenda follows the time: once a block it shows has ended, it runs again from the
    // present moment, keeping at least as many rows. A query's rows stay as they are.
    void drop_ended();
    QString query() const { return query_; }

    t_mess_key key_at(int row) const { return shown_[std::size_t(row)].key; }
    unsigned level_at(int row) const { return unsigned(shown_[std::size_t(row)].level); }
    // The row of the block of key among those ready, or -1.
    int row_of(const t_mess_key& key) const;
    // How many blocks inside the block of key hold a message.
    std::size_t blocks_inside(const t_mess_key& key) const { return index_.blocks_inside(key); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct t_shown
    {
        t_mess_key key;
        int level;
        QString text;
        t_date_time end; // when the block ends
    };

    // The text a row shows for a block: "date time — level — text".
    QString row_text(const t_mess_key& key, const QString& text) const;
    // The block's date and time as the row shows it, e.g. "Friday, 14 July 2028 3 pm".
    QString when_text(const t_mess_key& key) const;
    // Runs the query afresh with at least rows rows ready (whole pages).
    void run(std::size_t rows);
    // Takes up to page_rows more rows from where the last page stopped.
    std::vector<t_shown> next_page();

    t_find_index index_;
    const t_clock& clock_;
    bool time_24_hour_;
    QLocale locale_;
    QString query_;
    std::string index_query_; // the query handed to the index: empty for the agenda
    t_date_time now_{};       // the agenda's moment, taken when the query runs
    std::vector<t_shown> shown_;
    std::size_t next_ = 0;
    bool complete_ = true;
};
