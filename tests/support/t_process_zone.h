// Sets TZ, the process's own time zone, for a scope and puts the old value back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class t_process_zone
{
public:
    explicit t_process_zone(const char* zone) : had_(std::getenv("TZ") != nullptr)
    {
        if (had_)
            old_ = std::getenv("TZ");
        setenv("TZ", zone, 1);
        tzset();
    }
    t_process_zone(const t_process_zone&) = delete;
    t_process_zone& operator=(const t_process_zone&) = delete;
    ~t_process_zone()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool had_;
};
