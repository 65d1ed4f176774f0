// The tooltip over the calendar: for the block drawn under the pointer (the same rule that names
// the block under the crosshair), its date and time, its whole message and how many blocks
// inside it hold messages, in the desktop's tooltip font. Messages are cut to their block in
// the picture; the tooltip is where they are read whole. The picture itself is left alone.
#pragma once

#include "messages/t_mess_key.h"
#include "navigation/t_spoken_words.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
class t_block_mover;
class t_clock;
class t_mess_list;
struct t_settings;

class t_block_tool_tip
{
    Q_DECLARE_TR_FUNCTIONS(t_block_tool_tip)

public:
    // What the tooltip reads, owned by the window and outliving it.
    struct t_sources
    {
        const QWidget& panel; // the calendar panel, the area the blocks are drawn for
        const t_settings& settings;
        const t_clock& clock;
        std::function<const t_block_mover*()> mover;   // null before the window is shown
        std::function<const t_mess_list*()> mess_list; // null while the messages are read
        // How many blocks inside key's block hold a message; empty while not known.
        std::function<std::optional<std::size_t>(const t_mess_key& key)> blocks_inside;
    };

    // The words come from the default locale.
    // first_day_of_week: the month grids' first weekday, 0 = Sunday.
    t_block_tool_tip(const t_sources& sources, bool time_24_hour,
                     std::uint8_t first_day_of_week = 0);

    // The tooltip's text at paint-box point (x, y); empty where no block is drawn.
    QString text_at(int x, int y) const;

    // Messages longer than this are cut, with an ellipsis, so the tooltip stays on the screen.
    static constexpr int longest_message = 4000;

private:
    t_sources sources_;
    bool time_24_hour_;
    std::uint8_t first_day_of_week_;
    t_spoken_words words_;
};
