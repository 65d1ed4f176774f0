// The state shared by the blocks of one paint: what they draw with and look messages up in,
// the sizes of the panel and of the outermost block, today's date and time as the paint
// started, and the centre block tracking of the pass. Built by the paint, handed to every
// block by reference, gone when the paint ends.
#pragma once

#include "navigation/t_centre_components.h"
#include "navigation/t_status_texts.h"
#include "platform/t_locale_info.h"
#include "render/t_block_drawer.h"
#include "render/t_mess_lookup.h"
#include "settings/t_settings.h"

#include <cstdint>

class t_vis_block_processor;

struct t_block_tree_context
{
    t_block_drawer& drawer;
    const t_mess_lookup& mess_list;
    const t_settings& settings;
    const t_locale_info& locale;
    // Where the centre block tracking of the pass leaves its result.
    t_centre_components& centre;
    t_status_texts& status;
    int box_width; // the paint box: its centre is the crosshair
    int box_height;
    int panel_width; // the calendar panel: the visibility test's area
    int panel_height;

    // Set by the outermost block.
    double top_size_x = 0;
    double top_size_y = 0;
    std::int32_t today_yr = 0;
    std::int32_t today_mth = 0;
    std::int32_t today_day = 0;
    std::int32_t today_hr = 0;
    std::int32_t today_qtr_hr = 0;
    // Exists only while the outermost block's display runs.
    t_vis_block_processor* vis_block_processor = nullptr;
};
