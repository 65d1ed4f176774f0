// Centre block tracking: see the header.
#include "navigation/t_vis_block_processor.h"

#include "platform/captions.h"

#include <chrono>
#include <cmath>

namespace
{
// The weekday (0 = Sunday) of day `day` counted on from the 1st of the month. For a real date
// that is its weekday; the levels are tracked one by one, so near a month's edge the centre
// day may come from a neighbouring month and name a day that this month lacks (31 April),
// which is then counted on into the next month instead of failing.
unsigned weekday_of(std::int32_t yr, std::int32_t mth, std::int32_t day)
{
    using namespace std::chrono;
    const weekday first{sys_days{year{yr} / month{unsigned(mth)} / 1}};
    return (first + days{day - 1}).c_encoding();
}
} // namespace

t_vis_block_processor::t_vis_block_processor(t_centre_components& centre, t_status_texts& status,
                                             const t_locale_info& locale, double cross_x,
                                             double cross_y)
    : centre_(centre), status_(status), locale_(locale), cross_x(cross_x), cross_y(cross_y)
{
    centre_.reset();
    status_ = t_status_texts{};
}

void t_vis_block_processor::offer(double& dist, std::string& level_mess, t_mess_key& level_key,
                                  std::int32_t& component, const std::string& mess,
                                  std::int32_t value, double x, double y) const
{
    const double d = std::fabs(cross_x - x) + std::fabs(cross_y - y);
    if (d < dist)
    {
        dist = d;
        level_mess = mess;
        level_key = offered;
        component = value;
    }
}

void t_vis_block_processor::set_yr(const std::string& mess, std::int32_t yr, double x, double y)
{
    offered = {yr, -1, -1, -1, -1};
    offer(yr_dist, yr_mess, yr_key, centre_.centre_yr, mess, yr, x, y);
}

void t_vis_block_processor::set_mth(const std::string& mess, std::int32_t mth, double x, double y)
{
    offered = {offered.yr, mth, -1, -1, -1};
    offer(mth_dist, mth_mess, mth_key, centre_.centre_mth, mess, mth, x, y);
}

void t_vis_block_processor::set_day(const std::string& mess, std::int32_t day, double x, double y)
{
    offered = {offered.yr, offered.mth, day, -1, -1};
    offer(day_dist, day_mess, day_key, centre_.centre_day, mess, day, x, y);
}

void t_vis_block_processor::set_hr(const std::string& mess, std::int32_t hr, double x, double y)
{
    offered = {offered.yr, offered.mth, offered.day, hr, -1};
    offer(hr_dist, hr_mess, hr_key, centre_.centre_hr, mess, hr, x, y);
}

void t_vis_block_processor::set_qtr_hr(const std::string& mess, std::int32_t qtr_hr, double x,
                                       double y)
{
    offered = {offered.yr, offered.mth, offered.day, offered.hr, qtr_hr};
    offer(qtr_hr_dist, qtr_hr_mess, qtr_hr_key, centre_.centre_qtr_hr, mess, qtr_hr, x, y);
}

void t_vis_block_processor::disp_centre_blk_data()
{
    const std::string* t = nullptr;
    const t_mess_key* t_key = nullptr;
    if (centre_.centre_yr != -1)
    {
        status_.year = std::to_string(centre_.centre_yr);
        t = &yr_mess;
        t_key = &yr_key;
    }
    if (centre_.centre_mth >= 1 && centre_.centre_mth <= 12)
    {
        status_.month = locale_.short_month_names[centre_.centre_mth - 1];
        t = &mth_mess;
        t_key = &mth_key;
    }
    if (centre_.centre_day != -1 && centre_.centre_mth >= 1 && centre_.centre_mth <= 12)
    {
        const unsigned wd = weekday_of(centre_.centre_yr, centre_.centre_mth, centre_.centre_day);
        status_.day = locale_.short_day_names[wd] + " " + std::to_string(centre_.centre_day);
        t = &day_mess;
        t_key = &day_key;
    }
    std::string h;
    if (centre_.centre_hr != -1)
    {
        h = hour_caption(centre_.centre_hr, locale_.time_24_hour);
        t = &hr_mess;
        t_key = &hr_key;
    }
    if (centre_.centre_qtr_hr != -1)
    {
        h = qtr_hr_caption(centre_.centre_hr, centre_.centre_qtr_hr, locale_.time_24_hour);
        t = &qtr_hr_mess;
        t_key = &qtr_hr_key;
    }
    status_.hour = std::move(h);
    status_.edit = t ? *t : std::string();
    status_.edit_key = t_key ? *t_key : t_mess_key{};
}
