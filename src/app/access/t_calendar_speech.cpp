// What a screen reader is told of the calendar: see the header.
#include "app/access/t_calendar_speech.h"

#include "app/access/qt_spoken_words.h"
#include "app/access/t_calendar_accessible.h"
#include "app/access/t_status_label_accessible.h"
#include "messages/block_key.h"
#include "navigation/describe_block.h"
#include "render/paint_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>

t_calendar_speech::t_calendar_speech(const t_speech_host& host, bool time_24_hour,
                                     t_announcer::t_notify notify)
    : host_(host), time_24_hour_(time_24_hour), words_(spoken_words_of(QLocale())),
      announcer_(*host.calendar.window(), notify)
{
    t_calendar_accessible::mark(&host_.calendar);
    for (QLabel* label :
         {&host_.year_label, &host_.month_label, &host_.day_label, &host_.time_label})
        t_status_label_accessible::mark(label);
    host_.year_label.setAccessibleName(tr("Year"));
    host_.month_label.setAccessibleName(tr("Month"));
    host_.day_label.setAccessibleName(tr("Day"));
    host_.time_label.setAccessibleName(tr("Time"));
}

// The block described is the finest one under the crosshair, whose message the edit line
// shows: the block an entry goes to whenever the edit line takes one.
QString t_calendar_speech::description(const t_paint_result& result, const t_mess_list& list) const
{
    const t_mess_key& key = result.status.edit_key;
    bool below = false;
    std::string mess;
    list.find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, mess);
    const t_inside_messages inside{below, host_.blocks_inside(key)};
    QString text = QString::fromStdString(describe_block(key, mess, inside, time_24_hour_, words_));
    if (!is_block_key(key))
        return text;
    switch (result.no_entry)
    {
    case t_no_entry::none:
    case t_no_entry::background: // no block: the description says so
        break;
    case t_no_entry::year_size:
        text += u' ' + tr("No message can be entered here: zoom in to a month or finer.");
        break;
    case t_no_entry::between_blocks:
        text += u' ' + tr("No message can be entered here: the crosshair is between two "
                          "blocks; move it a little.");
        break;
    case t_no_entry::too_small:
        text += u' ' + tr("No message can be entered here: the block under the crosshair is too "
                          "small to be drawn; zoom in.");
        break;
    case t_no_entry::begun:
        text += u' ' + tr("No message can be entered here: the block has begun.");
        break;
    }
    return text;
}

void t_calendar_speech::show(const t_paint_result& result, const t_mess_list& list)
{
    const QString text = description(result, list);
    const bool changed = text != t_calendar_accessible::description_of(&host_.calendar);
    t_calendar_accessible::set_description(&host_.calendar, text);
    if (result.edit_visible)
    {
        const QString name =
            //: The edit line's name for a screen reader: %1 is the block's date, time and level.
            tr("Message for %1")
                .arg(QString::fromStdString(
                    spoken_block(result.status.edit_key, time_24_hour_, words_)));
        if (host_.edit_line.accessibleName() != name)
            host_.edit_line.setAccessibleName(name);
        if (host_.edit_line.accessibleDescription() != text)
            host_.edit_line.setAccessibleDescription(text);
    }
    // A window in the background keeps quiet: its repaints are no move of the user's.
    if ((changed || announce_next_) && host_.calendar.isActiveWindow())
        announcer_.announce(text);
    announce_next_ = false;
}
