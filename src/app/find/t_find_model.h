// The rows of the find panel: the messages whose text contains the query (compared without
// case and accents), or with an empty query the agenda (the messages whose block has not ended
// yet), in time order, one row per block with the text the calendar shows for it. Each row
// reads "date time — level — text" in the locale's words. The first screen of matches is
// ready when set_query returns (unless a rare query in a very large store takes longer than a
// turn of the event loop may: then what was found by then). The rest are found straight after,
// in short turns of the event loop, each a few milliseconds, so that the window answers
// meanwhile however many rows there are; entries and removals between the turns are taken
// in as they come. Once every match is found the view can show any of them at once (the last
// as fast as the first). A row's text is made only when the view asks for it.
#pragma once

#include "messages/t_find_index.h"
#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "messages/t_sorted_chunks.h"
#include "platform/t_clock.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QString>

#include <chrono>
#include <vector>

class QTimer;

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
    // clock gives the agenda's present moment; time_24_hour and locale the words of the rows.
    t_find_model(const t_clock& clock, bool time_24_hour, const QLocale& locale = QLocale::system(),
                 QObject* parent = nullptr);

    // Takes every message of list afresh (after a load); then the query runs again. The rows'
    // texts are read from list as they are shown: it must stay as long as the model shows them,
    // or until read_from or rebuild names another.
    void rebuild(const t_mess_list& list);
    // The rows stay, their texts read from list: a store that takes the place of the one they
    // were made from, while their rebuild from it is under way elsewhere.
    void read_from(const t_mess_list& list) { index_.read_from(list); }
    // Takes rows made elsewhere (on another thread, from the whole store) in place of its own;
    // then the query runs again.
    void rebuild(t_find_index&& index);
    // After item was appended to the store / every record of key removed from it: the one row
    // concerned comes, goes or changes, the others stay as they are.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // Runs query without its outer spaces (an empty or blank one gives the agenda).
    void set_query(const QString& query);
    // The agenda follows the time: once a block it shows has ended, it runs again from the
    // present moment. A query's rows stay as they are.
    void drop_ended();
    // The query as it runs: without its outer spaces.
    QString query() const { return query_; }
    // Whether the rows are the agenda (the query is empty).
    bool is_agenda() const { return index_query_.empty(); }
    // Matches found when set_query returns, before the rest are.
    static constexpr std::size_t first_screen_rows = 50;
    // Whether every match is among the rows (else the rest come with the next turns of the
    // event loop, or at once with finish_finding).
    bool complete() const { return complete_; }
    // Finds the rest of the matches now.
    void finish_finding();
    // How long one turn of finding may hold the thread, as a goal: a turn ends after the
    // round of rows that reaches it.
    static constexpr std::chrono::microseconds turn_time{3000};
    // One turn: finds more of the matches, for about turn_time, and appends them to the rows.
    // The event loop runs it until the rows are complete.
    void find_more();

    t_mess_key key_at(int row) const { return t_find_index::key_of(matches_[std::size_t(row)]); }
    unsigned level_at(int row) const;
    // The row of the block of key, or -1 when it is not among the rows.
    int row_of(const t_mess_key& key) const;
    // How many blocks inside the block of key hold a message.
    std::size_t blocks_inside(const t_mess_key& key) const { return index_.blocks_inside(key); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // Every match is among the rows now.
    void finding_finished();

private:
    // The text a row shows for a block: "date time — level — text".
    QString row_text(const t_mess_key& key, const QString& text) const;
    // The block's date and time as the row shows it, e.g. "Friday, 14 July 2028 3 pm".
    QString when_text(const t_mess_key& key) const;
    // Runs the query afresh.
    void run();
    // Appends found to the rows and notes where finding goes on; once it has compared every
    // row, the rows are complete.
    void take_found(std::vector<t_find_index::t_code>&& found, std::size_t next);

    t_find_index index_;
    const t_clock& clock_;
    bool time_24_hour_;
    QLocale locale_;
    QString query_;
    std::string index_query_; // the query folded as the index compares it: empty for the agenda
    t_date_time now_{};       // the agenda's moment, taken when the query runs
    // The codes of the matching rows among the index's rows before next_, in time order; the
    // rows from next_ on have not been compared yet.
    t_sorted_chunks<t_find_index::t_code> matches_;
    std::size_t next_ = 0;
    double pace_ = 0; // how fast the turn before compared rows, for the next one
    bool complete_ = true;
    QTimer* turn_timer_ = nullptr; // runs find_more while the rows are not complete
};
