// The find panel's rows: see the header.
#include "app/find/t_find_model.h"

#include "app/find/fold_for_search.h"
#include "messages/block_key.h"
#include "platform/captions.h"

#include <QDate>

#include <algorithm>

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
    : QAbstractListModel(parent), index_(fold_for_search), clock_(clock),
      time_24_hour_(time_24_hour), locale_(locale)
{
    run(page_rows);
}

void t_find_model::rebuild(const t_mess_list& list)
{
    index_.rebuild(list);
    run(page_rows);
}

void t_find_model::rebuild(t_find_index&& index)
{
    index_ = std::move(index);
    run(page_rows);
}

void t_find_model::added(const t_list_itm& item)
{
    index_.added(item);
    run(std::max<std::size_t>(shown_.size(), page_rows));
}

void t_find_model::removed(const t_mess_key& key)
{
    index_.removed(key);
    run(std::max<std::size_t>(shown_.size(), page_rows));
}

void t_find_model::set_query(const QString& query)
{
    query_ = query;
    run(page_rows);
}

int t_find_model::row_of(const t_mess_key& key) const
{
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].key == key)
            return int(i);
    return -1;
}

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
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant t_find_model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= shown_.size())
        return {};
    const t_shown& row = shown_[std::size_t(index.row())];
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.text;
    case level_role:
        return row.level;
    case yr_role:
        return row.key.yr;
    case mth_role:
        return row.key.mth;
    case day_role:
        return row.key.day;
    case hr_role:
        return row.key.hr;
    case qtr_hr_role:
        return row.key.qtr_hr;
    default:
        return {};
    }
}

bool t_find_model::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !complete_;
}

void t_find_model::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || complete_)
        return;
    std::vector<t_shown> page = next_page();
    if (page.empty())
        return;
    beginInsertRows(QModelIndex(), int(shown_.size()), int(shown_.size() + page.size()) - 1);
    for (t_shown& row : page)
        shown_.push_back(std::move(row));
    endInsertRows();
}

void t_find_model::drop_ended()
{
    if (!index_query_.empty())
        return;
    const t_date_time now = clock_.now();
    if (std::any_of(shown_.begin(), shown_.end(),
                    [now](const t_shown& row) { return row.end <= now; }))
        run(std::max<std::size_t>(shown_.size(), page_rows));
}

void t_find_model::run(std::size_t rows)
{
    beginResetModel();
    index_query_ = query_.trimmed().isEmpty() ? std::string() : query_.toStdString();
    now_ = clock_.now();
    shown_.clear();
    next_ = 0;
    complete_ = false;
    while (shown_.size() < rows && !complete_)
        for (t_shown& row : next_page())
            shown_.push_back(std::move(row));
    endResetModel();
}

std::vector<t_find_model::t_shown> t_find_model::next_page()
{
    const t_find_index::t_page page = index_.find(index_query_, now_, next_, page_rows);
    next_ = page.next;
    complete_ = page.complete;
    std::vector<t_shown> rows;
    rows.reserve(page.rows.size());
    for (std::size_t i : page.rows)
    {
        const t_find_index::t_row& row = index_.row(i);
        rows.push_back(t_shown{row.key, row.level,
                               row_text(row.key, QString::fromStdString(row.text)), row.end});
    }
    return rows;
}
