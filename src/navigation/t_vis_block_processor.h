// Centre block tracking for one display pass: every drawn block offers itself with how its
// face lies to the crosshair, and the innermost block whose face holds the crosshair is the
// one answer of the pass. Its key becomes the centre components (-1 below its level), and at
// the end of the pass it names the status texts and gives the edit line its message.
// Blocks are offered in the display walk's order, each before the blocks inside it, so the
// block last offered at each coarser level is the one that holds the block being offered; a
// block counts only inside a block that counted, so the answer is one chain from the year down.
#pragma once

#include "navigation/t_centre_components.h"
#include "navigation/t_face_hold.h"
#include "navigation/t_status_texts.h"
#include "platform/t_locale_info.h"

#include <array>
#include <cstdint>
#include <string>

class t_vis_block_processor
{
public:
    // Resets the centre components to -1 and clears the status texts.
    t_vis_block_processor(t_centre_components& centre, t_status_texts& status,
                          const t_locale_info& locale);

    void set_yr(const std::string& mess, std::int32_t yr, t_face_hold hold);
    void set_mth(const std::string& mess, std::int32_t mth, t_face_hold hold);
    void set_day(const std::string& mess, std::int32_t day, t_face_hold hold);
    void set_hr(const std::string& mess, std::int32_t hr, t_face_hold hold);
    void set_qtr_hr(const std::string& mess, std::int32_t qtr_hr, t_face_hold hold);

    void disp_centre_blk_data();

private:
    // Offers the block of level whose whole key is offered_.
    void offer(unsigned level, const std::string& mess, t_face_hold hold);

    t_centre_components& centre_;
    t_status_texts& status_;
    const t_locale_info& locale_;

    t_mess_key offered_;
    // Whether the block last offered at each level holds the crosshair, inside blocks that do.
    std::array<bool, 5> holding_{};
    t_mess_key answer_;
    std::string answer_mess_;
    int answer_level_ = -1;
    // The finest level at which the crosshair lies in a block inside the answer that is too
    // small to draw; -1 for none.
    int too_small_level_ = -1;
};
