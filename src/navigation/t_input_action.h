// What one mouse press or key asks of the block mover: nothing, one zoom step in or out, or
// bringing a point of the picture to the crosshair.
#pragma once

class t_block_mover;

struct t_input_action
{
    enum t_kind
    {
        none,
        zoom_in,
        zoom_out,
        bring_to_centre,
    };

    t_kind kind = none;
    // For bring_to_centre: the paint-box point whose part of the picture comes to the centre.
    double x = 0;
    double y = 0;

    bool zooms() const { return kind == zoom_in || kind == zoom_out; }

    // Carries the action out on mover; false (and mover untouched) for none.
    bool apply_to(t_block_mover& mover) const;
};
