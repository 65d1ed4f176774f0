// What the screen-reader side is told of the window, handed in by the window: the calendar it
// describes, the edit line it names and the status labels, and how many blocks inside a block
// hold messages.
#pragma once

#include "messages/t_mess_key.h"

#include <cstddef>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

struct t_speech_host
{
    QWidget& calendar;
    QLineEdit& edit_line;
    QLabel& year_label;
    QLabel& month_label;
    QLabel& day_label;
    QLabel& time_label;
    // How many blocks inside key's block hold a message; empty while that is not known yet.
    std::function<std::optional<std::size_t>(const t_mess_key& key)> blocks_inside;
};
