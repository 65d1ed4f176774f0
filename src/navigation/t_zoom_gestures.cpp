// Wheel turns and pinches as zoom steps: see the header.
#include "navigation/t_zoom_gestures.h"

int t_zoom_gestures::wheel(int angle)
{
    // Whole notches leave at once; the rest keeps its sign, so a turn back undoes it.
    const long long gathered = static_cast<long long>(wheel_gathered_) + angle;
    const long long steps = gathered / notch;
    wheel_gathered_ = static_cast<int>(gathered - steps * notch);
    return static_cast<int>(steps);
}

int t_zoom_gestures::pinch(double change)
{
    if (!(change == change)) // a not-a-number report from a driver counts for nothing
        return 0;
    pinch_gathered_ += change;
    if (pinch_gathered_ >= pinch_step || pinch_gathered_ <= -pinch_step)
    {
        const int step = pinch_gathered_ > 0 ? 1 : -1;
        pinch_gathered_ = 0;
        return step;
    }
    return 0;
}
