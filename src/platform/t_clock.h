// The one seam through which the program reads the present moment.
#pragma once

#include "platform/t_date_time.h"

class t_clock
{
public:
    virtual ~t_clock() = default;
    virtual t_date_time now() const = 0;
};

// The machine's local time.
class t_system_clock : public t_clock
{
public:
    t_date_time now() const override;
};

// A clock that shows whatever a test sets.
class t_fixed_clock : public t_clock
{
public:
    explicit t_fixed_clock(t_date_time moment) : moment_(moment) {}
    t_date_time now() const override { return moment_; }
    void set(t_date_time moment) { moment_ = moment; }

private:
    t_date_time moment_;
};
