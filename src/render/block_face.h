// Where a block is drawn, in whole pixels: its face as the block drawing lays it down, and how
// the crosshair lies to it. The centre block tracking and the moves that bring a block under
// the crosshair ask here, so what they find is what the picture shows.
#pragma once

#include "navigation/t_face_hold.h"
#include "platform/t_rounded_box.h"

// Width and height of the ellipse that rounds every corner of a face.
inline constexpr int block_corner = 18;

// True when the block (x, y, width, height) encloses the whole calendar area of panel_width x
// panel_height: none of its frame or title could be seen, so it is not drawn, yet it lies under
// every point of the calendar.
bool encloses_area(double x, double y, double width, double height, int panel_width,
                   int panel_height);

// The pixels the block's frame covers at graphics_level: the rounded rectangle of its face in
// 2D and 3D (its shadow not included), the rectangle inside and on its outline at the minimal
// level and any other. Empty when the block rounds to no width or no height.
t_rounded_box block_face(double x, double y, double width, double height, int graphics_level);

// True when the pixel (px, py) belongs to face.
bool face_holds(const t_rounded_box& face, int px, int py);

// How the pixel (cross_x, cross_y) lies to the block (x, y, width, height) drawn at
// graphics_level on a calendar area of panel_width x panel_height.
t_face_hold crosshair_hold(double x, double y, double width, double height, int graphics_level,
                           int panel_width, int panel_height, int cross_x, int cross_y);
