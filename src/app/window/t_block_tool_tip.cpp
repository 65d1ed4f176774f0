// The tooltip over the calendar: see the header.
#include "app/window/t_block_tool_tip.h"

#include "app/access/qt_spoken_words.h"
#include "messages/t_mess_list.h"
#include "navigation/describe_block.h"
#include "navigation/t_block_mover.h"
#include "platform/t_clock.h"
#include "platform/t_date_time.h"
#include "render/block_at_point.h"
#include "settings/t_settings.h"

#include <QLocale>
#include <QTextDocument>
#include <QWidget>

namespace
{
// Builds the calendar's tooltip afresh at each call from the sources the window lends, keeping
// only the words and two display choices of its own. A point is first turned into a block key,
// then the key into up to three lines: the spoken date, the message and a sentence on the blocks
// inside.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// words' sentence for n blocks inside holding messages; empty for none.
QString inside_text(const t_spoken_words& words, std::optional<std::size_t> n, bool any)
{
    // A known count of none wins over any; any matters only while the count is unknown.
    if (n && *n == 0)
        return {};
    if (!n)
        return any ? qs(words.some_inside) : QString();
    if (*n == 1)
        return qs(words.one_inside);
    return qs(words.inside).replace(QStringLiteral("{n}"), QString::number(*n));
}
} // namespace

t_block_tool_tip::t_block_tool_tip(const t_sources& sources, bool time_24_hour,
                                   std::uint8_t first_day_of_week)
    : sources_(sources), time_24_hour_(time_24_hour), first_day_of_week_(first_day_of_week),
      words_(spoken_words_of(QLocale()))
{
}

QString t_block_tool_tip::text_at(int x, int y) const
{
    // Both are asked for at each call, since either can be null early in the window's life.
    const t_block_mover* mover = sources_.mover();
    const t_mess_list* list = sources_.mess_list();
    if (!mover || !list)
        return {};
    const t_drawn_area area{sources_.panel.width(), sources_.panel.height(),
                            sources_.settings.graphics_level, sources_.settings.messages_font_size,
                            first_day_of_week_};
    const t_block_placement top{mover->get_pos_x(), mover->get_pos_y(), mover->get_size_x(),
                                mover->get_size_y()};
    const t_mess_key key =
        block_at_point(top, area, x, y, decode_date_time(sources_.clock.now()).year);
    // A year of -1 marks a point where no block is drawn.
    if (key.yr == -1)
        return {};
    bool below = false;
    std::string mess;
    // Fills mess with the block's own text and below with whether blocks inside it hold messages,
    // the fallback for a missing count.
    list->find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, mess);
    QStringList lines{qs(spoken_date(key, time_24_hour_, words_))};
    QString message = qs(mess);
    // Counted in UTF-16 units: 4001 become the first 4000 and the ellipsis.
    if (message.size() > longest_message)
        message = message.left(longest_message) + QChar(0x2026);
    if (!message.isEmpty())
        lines << message;
    const QString inside = inside_text(words_, sources_.blocks_inside(key), below);
    if (!inside.isEmpty())
        lines << inside;
    // As rich text the tooltip wraps a long message instead of running off the screen.
    return Qt::convertFromPlainText(lines.join(u'\n'), Qt::WhiteSpaceNormal);
}
