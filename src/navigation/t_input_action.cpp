// One press or key carried out on the block mover: see the header.
#include "navigation/t_input_action.h"

#include "navigation/t_block_mover.h"

bool t_input_action::apply_to(t_block_mover& mover) const
{
    switch (kind)
    {
    case zoom_in:
    case zoom_out:
        mover.init_zoom(kind == zoom_in);
        mover.step_magnify();
        return true;
    case bring_to_centre:
        mover.click(x, y);
        return true;
    case none:
        break;
    }
    return false;
}
