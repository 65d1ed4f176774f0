// Wheel turns and touchpad pinches as whole zoom steps. One notch of a mouse wheel (120
// units of an eighth of a degree) is one step; high-resolution wheels and touchpads send a
// notch in several parts, which add up until they make one. A pinch steps once each time its
// scale has changed by a quarter since it began or since its last step, and then counts
// afresh, so that one slow pinch walks through the levels one at a time.
#pragma once

class t_zoom_gestures
{
public:
    static constexpr int notch = 120;
    static constexpr double pinch_step = 0.25;

    // The wheel turned by angle units (positive: its top away from the user). Gives the whole
    // steps now complete, positive to zoom in, negative to zoom out; the part of a notch left
    // over waits for the next turn.
    int wheel(int angle);

    // A pinch changed its scale by change since its last report (positive: the fingers spread).
    // Gives +1 to zoom in, -1 to zoom out, or 0 while the change is still under a quarter.
    int pinch(double change);
    // A pinch began or ended: what it had gathered is forgotten.
    void pinch_ended() { pinch_gathered_ = 0; }

private:
    int wheel_gathered_ = 0;
    double pinch_gathered_ = 0;
};
