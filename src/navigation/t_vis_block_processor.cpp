// Centre block tracking: see the header.
#include "navigation/t_vis_block_processor.h"

#include "platform/captions.h"

#include <chrono>

namespace
{
// The weekday (0 = Sunday) of a real date.
unsigned weekday_of(std::int32_t yr, std::int32_t mth, std::int32_t day)
{
    using namespace std::chrono;
    // Only the first of the month goes through the calendar; the remaining days are added to its
    // weekday modulo 7. For 14 July 2028, the 1st is a Saturday (6), and 6 + 13 = 19 gives 5,
    // Friday.
    const weekday first{sys_days{year{yr} / month{unsigned(mth)} / 1}};
    return (first + days{day - 1}).c_encoding();
}
} // namespace

t_vis_block_processor::t_vis_block_processor(t_centre_components& centre, t_status_texts& status,
                                             const t_locale_info& locale)
    : centre_(centre), status_(status), locale_(locale)
{
    centre_.reset();
    status_ = t_status_texts{};
}

void t_vis_block_processor::offer(unsigned level, const std::string& mess, t_face_hold hold)
{
    // Reads the flag of the block last offered one level up. Flags of finer levels are not cleared
    // here, so a stale one is harmless only while each block is offered before those inside it.
    const bool inside_answer = level == 0 || holding_[level - 1];
    holding_[level] = inside_answer && hold == t_face_hold::holds;
    if (holding_[level])
    {
        // Copied, because later offers overwrite offered_; a finer block that holds replaces a
        // coarser answer.
        answer_ = offered_;
        answer_mess_ = mess;
        answer_level_ = int(level);
    }
    else if (inside_answer && hold == t_face_hold::too_small)
        too_small_level_ = int(level);
}

void t_vis_block_processor::set_yr(const std::string& mess, std::int32_t yr, t_face_hold hold)
{
    offered_ = {yr, -1, -1, -1, -1};
    offer(0, mess, hold);
}

void t_vis_block_processor::set_mth(const std::string& mess, std::int32_t mth, t_face_hold hold)
{
    offered_ = {offered_.yr, mth, -1, -1, -1};
    offer(1, mess, hold);
}

void t_vis_block_processor::set_day(const std::string& mess, std::int32_t day, t_face_hold hold)
{
    offered_ = {offered_.yr, offered_.mth, day, -1, -1};
    offer(2, mess, hold);
}

void t_vis_block_processor::set_hr(const std::string& mess, std::int32_t hr, t_face_hold hold)
{
    offered_ = {offered_.yr, offered_.mth, offered_.day, hr, -1};
    offer(3, mess, hold);
}

void t_vis_block_processor::set_qtr_hr(const std::string& mess, std::int32_t qtr_hr,
                                       t_face_hold hold)
{
    offered_ = {offered_.yr, offered_.mth, offered_.day, offered_.hr, qtr_hr};
    offer(4, mess, hold);
}

void t_vis_block_processor::disp_centre_blk_data()
{
    const t_mess_key& k = answer_;
    centre_ = t_centre_components{k.yr, k.mth, k.day, k.hr, k.qtr_hr};
    if (answer_level_ >= 0)
        status_.year = std::to_string(k.yr);
    // The level test also guards the index: in a year's key mth is -1, which would index at -2.
    if (answer_level_ >= 1)
        status_.month = locale_.short_month_names[k.mth - 1];
    if (answer_level_ >= 2)
        status_.day =
            locale_.short_day_names[weekday_of(k.yr, k.mth, k.day)] + " " + std::to_string(k.day);
    // Equality here, since a quarter hour's caption is built from both hour and quarter.
    if (answer_level_ == 3)
        status_.hour = hour_caption(k.hr, locale_.time_24_hour);
    if (answer_level_ == 4)
        status_.hour = qtr_hr_caption(k.hr, k.qtr_hr, locale_.time_24_hour);
    status_.edit = answer_mess_;
    status_.edit_key = answer_;
    // With a day as answer (2) and a too small hour in it (3) this is true; had an hour held as
    // well, 3 > 3 makes it false.
    status_.too_small = too_small_level_ > answer_level_;
}
