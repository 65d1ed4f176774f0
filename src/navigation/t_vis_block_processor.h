// Centre block tracking for one display pass: every drawn block offers its centre, and the
// nearest one per level (by the sum of horizontal and vertical distance to the crosshair)
// names that level's centre component. At the end of the pass the result is written into the
// status texts and the edit line's text, with the whole key of the block that text is from.
// Blocks are offered in the display walk's order, each before the blocks inside it, so the
// block last offered at each coarser level is the one that holds the block being offered.
#pragma once

#include "navigation/t_centre_components.h"
#include "navigation/t_status_texts.h"
#include "platform/t_locale_info.h"

#include <cstdint>
#include <string>

class t_vis_block_processor
{
public:
    // Resets the centre components to -1 and clears the status texts.
    t_vis_block_processor(t_centre_components& centre, t_status_texts& status,
                          const t_locale_info& locale, double cross_x, double cross_y);

    void set_yr(const std::string& mess, std::int32_t yr, double x, double y);
    void set_mth(const std::string& mess, std::int32_t mth, double x, double y);
    void set_day(const std::string& mess, std::int32_t day, double x, double y);
    void set_hr(const std::string& mess, std::int32_t hr, double x, double y);
    void set_qtr_hr(const std::string& mess, std::int32_t qtr_hr, double x, double y);

    void disp_centre_blk_data();

private:
    // Larger than any distance on a screen.
    static constexpr double far_away = 1e10;

    // Offers the block whose whole key is `offered` and whose own component is `value`.
    void offer(double& dist, std::string& level_mess, t_mess_key& level_key,
               std::int32_t& component, const std::string& mess, std::int32_t value, double x,
               double y) const;

    t_centre_components& centre_;
    t_status_texts& status_;
    const t_locale_info& locale_;

    std::string yr_mess;
    std::string mth_mess;
    std::string day_mess;
    std::string hr_mess;
    std::string qtr_hr_mess;
    // The whole keys of the nearest blocks so far, and of the block being offered.
    t_mess_key yr_key;
    t_mess_key mth_key;
    t_mess_key day_key;
    t_mess_key hr_key;
    t_mess_key qtr_hr_key;
    t_mess_key offered;
    double cross_x;
    double cross_y;
    double yr_dist = far_away;
    double mth_dist = far_away;
    double day_dist = far_away;
    double hr_dist = far_away;
    double qtr_hr_dist = far_away;
};
