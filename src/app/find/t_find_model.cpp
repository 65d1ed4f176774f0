// The find panel's rows: see the header.
#include "app/find/t_find_model.h"

#include "app/find/fold_for_search.h"
#include "messages/block_key.h"
#include "platform/captions.h"

#include <QDate>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace
{
QString level_name(int level)
{
    switch (level)
    {
    case 0:
        return t_find_model::tr("Year");
    case 1:
        return t_find_model::tr("Month");
    case 2:
        return t_find_model::tr("Day");
    case 3:
        return t_find_model::tr("Hour");
    default:
        return t_find_model::tr("Quarter hour");
    }
}
} // namespace

t_find_model::t_find_model(const t_clock& clock, bool time_24_hour, const QLocale& locale,
                           QObject* parent)
    : QAbstractListModel(parent), index_(search_fold()), clock_(clock), time_24_hour_(time_24_hour),
      locale_(locale)
{
    // Made before run(), which starts or stops it. Being single-shot with no interval, it gives
    // one turn per pass of the event loop, and find_more starts it again while rows remain.
    turn_timer_ = new QTimer(this);
    turn_timer_->setSingleShot(true);
    turn_timer_->setInterval(0);
    connect(turn_timer_, &QTimer::timeout, this, &t_find_model::find_more);
    run();
}

void t_find_model::rebuild(const t_mess_list& list)
{
    index_.rebuild(list);
    run();
}

void t_find_model::rebuild(t_find_index&& index)
{
    index_ = std::move(index);
    run();
}

// Updates the index first, then compares only the row concerned and turns its state before and
// after into a change, a removal or an insertion for the view.
void t_find_model::added(const t_list_itm& item)
{
    const auto change = index_.added(item);
    if (!change)
        return;
    // When complete, next_ equals the number of rows before the addition, so a block added at the
    // end has row == next_ and must still be compared here; no later turn would do it.
    if (change->row >= next_ && !complete_)
        return; // among the rows still to be compared, as they are now
    // A row put in before next_ pushes the compared rows up by one. With next_ at 100 and a new
    // row 40, the old row 99 becomes row 100; left at 100, the next turn would compare it again
    // and could list it twice.
    if (change->inserted)
        ++next_;
    const t_find_index::t_code code = index_.code(change->row);
    const std::size_t at = matches_.lower_bound(code);
    const bool was = !change->inserted && at < matches_.size() && matches_[at] == code;
    // Uses the moment of the last run, not the present one, so that this row is judged as the
    // others were.
    const bool is = index_.matches(change->row, index_query_, now_);
    if (was && is)
        emit dataChanged(index(int(at)), index(int(at)));
    else if (was)
    {
        beginRemoveRows(QModelIndex(), int(at), int(at));
        matches_.erase(at);
        endRemoveRows();
    }
    else if (is)
    {
        beginInsertRows(QModelIndex(), int(at), int(at));
        matches_.insert(code);
        endInsertRows();
    }
}

void t_find_model::removed(const t_mess_key& key)
{
    const auto code = t_find_index::code_of(key);
    if (!code)
        return;
    const auto row = index_.removed(key);
    if (!row || (*row >= next_ && !complete_))
        return;
    // The compared rows have moved down by one; without this the next turn would skip a row never
    // compared.
    --next_;
    const std::size_t at = matches_.find(*code);
    if (at == matches_.size())
        return;
    beginRemoveRows(QModelIndex(), int(at), int(at));
    matches_.erase(at);
    endRemoveRows();
}

void t_find_model::set_query(const QString& query)
{
    query_ = query.trimmed();
    run();
}

unsigned t_find_model::level_at(int row) const
{
    return unsigned(key_level(key_at(row)));
}

// A match that the coming turns have yet to find gives -1 too.
int t_find_model::row_of(const t_mess_key& key) const
{
    const auto code = t_find_index::code_of(key);
    const std::size_t at = code ? matches_.find(*code) : matches_.size();
    return at < matches_.size() ? int(at) : -1;
}

// A component of -1 is unset, and the unset ones decide how much is shown: year 2028 with mth -1
// gives just "2028", and with month 7 and day -1 the month's name and the year.
QString t_find_model::when_text(const t_mess_key& key) const
{
    if (key.mth == -1)
        return QString::number(key.yr);
    if (key.day == -1)
        //: A month row's date: the month's name (as it stands alone) and the year.
        return tr("%1 %2").arg(locale_.standaloneMonthName(key.mth, QLocale::LongFormat),
                               QString::number(key.yr));
    const QDate date(key.yr, key.mth, key.day);
    QString when = locale_.toString(date, QLocale::LongFormat);
    // The quarter is tested first because its key has the hour set as well; testing the hour first
    // would never show the quarter.
    if (key.qtr_hr != -1)
        when += u' ' + QString::fromStdString(qtr_hr_caption(key.hr, key.qtr_hr, time_24_hour_));
    else if (key.hr != -1)
        when += u' ' + QString::fromStdString(hour_caption(key.hr, time_24_hour_));
    return when;
}

QString t_find_model::row_text(const t_mess_key& key, const QString& text) const
{
    return tr("%1 — %2 — %3").arg(when_text(key), level_name(key_level(key)), text);
}

int t_find_model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(matches_.size());
}

QVariant t_find_model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= matches_.size())
        return {};
    const t_mess_key key = key_at(index.row());
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row_text(key, QString::fromStdString(index_.text_of(key)));
    case level_role:
        return key_level(key);
    case yr_role:
        return key.yr;
    case mth_role:
        return key.mth;
    case day_role:
        return key.day;
    case hr_role:
        return key.hr;
    case qtr_hr_role:
        return key.qtr_hr;
    default:
        return {};
    }
}

void t_find_model::drop_ended()
{
    if (!is_agenda())
        return;
    // Only a block that had begun by now can have ended: those lead the matches.
    const t_date_time now = clock_.now();
    // Blocks still running are passed over; the first that begins at or after now ends the search.
    // A block from 10:00 to 10:15 counts as ended at 10:15 exactly. After run() the matches are
    // new, so the loop must not go on.
    for (std::size_t i = 0; i < matches_.size(); ++i)
    {
        const t_block_span span = *block_span(t_find_index::key_of(matches_[i]));
        if (span.begin >= now)
            return;
        if (span.end <= now)
        {
            run();
            return;
        }
    }
}

// Starts the query again from row 0 and replaces all rows in one model reset. The folded query and
// the moment taken here stay in force for the later turns and for added(), so rows found at
// different times are judged alike. The search ends at first_screen_rows matches or after about
// turn_time, and the timer takes up the rest from next_.
void t_find_model::run()
{
    beginResetModel();
    index_query_ = index_.fold(query_.toStdString());
    now_ = clock_.now();
    t_find_index::t_found found = index_.find(query_.toStdString(), now_, 0, first_screen_rows,
                                              std::chrono::steady_clock::now() + turn_time);
    matches_.clear();
    for (const t_find_index::t_code code : found.rows)
        matches_.push_back(code);
    next_ = found.next;
    pace_ = found.pace;
    // Holds at once for an empty index. A run that completes here does not emit finding_finished,
    // so callers look at complete() as well.
    complete_ = next_ >= index_.size();
    endResetModel();
    if (complete_)
        turn_timer_->stop();
    else
        turn_timer_->start();
}

void t_find_model::find_more()
{
    if (complete_)
        return;
    // Goes on from next_ with the same query and moment, bounded by time alone, and hands on the
    // pace measured in the turn before.
    t_find_index::t_found found =
        index_.find(query_.toStdString(), now_, next_, t_find_index::no_limit,
                    std::chrono::steady_clock::now() + turn_time, pace_);
    pace_ = found.pace;
    take_found(std::move(found.rows), found.next);
    if (!complete_)
        turn_timer_->start();
}

void t_find_model::finish_finding()
{
    if (complete_)
        return;
    // The pending turn is dropped, as the search below has no deadline and covers every remaining
    // row in this call.
    turn_timer_->stop();
    take_found(index_.find(query_.toStdString(), now_, next_).rows, index_.size());
}

// Appending keeps the time order, because the rows found lie behind all those compared before.
void t_find_model::take_found(std::vector<t_find_index::t_code>&& found, std::size_t next)
{
    next_ = next;
    // The model's rows are counted in int, as Qt's are.
    const std::size_t room = std::size_t(std::numeric_limits<int>::max()) - matches_.size();
    // Matches beyond what an int can count are dropped, and finding is declared at its end so that
    // no further turn runs.
    if (found.size() > room)
    {
        found.resize(room);
        next_ = index_.size();
    }
    // An empty range would give Qt a last row before the first. With 50 rows and 20 found, the new
    // ones are 50 to 69.
    if (!found.empty())
    {
        beginInsertRows(QModelIndex(), int(matches_.size()),
                        int(matches_.size() + found.size()) - 1);
        for (const t_find_index::t_code code : found)
            matches_.push_back(code);
        endInsertRows();
    }
    if (next_ < index_.size())
        return;
    // Set before the signal, so that a slot asking complete() gets true.
    complete_ = true;
    emit finding_finished();
}
