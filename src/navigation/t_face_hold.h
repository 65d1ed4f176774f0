// How a drawn block lies to the crosshair at the paint that drew it.
#pragma once

enum class t_face_hold
{
    outside,   // the crosshair is not on the block's face
    holds,     // the crosshair is on the block's face (or the block covers the whole calendar)
    too_small, // the crosshair is inside the block's rectangle, which is too small to draw a face
};
