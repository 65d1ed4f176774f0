// A block's face, against what the block drawing lays down on a recording canvas: at every
// graphics level the face is the figure drawn in the block colour (2D, 3D) or inside and on the
// minimal outline, rounded as the drawing rounds; and how the crosshair lies to it.
#include "render/block_face.h"

#include "platform/t_recording_canvas.h"
#include "render/t_block_drawer.h"
#include "settings/t_settings.h"

#include <gtest/gtest.h>

namespace
{
struct face_case
{
    double x, y, w, h;
};

class block_face_drawn : public testing::TestWithParam<face_case>
{
};

TEST_P(block_face_drawn, is_the_figure_the_block_drawing_lays_down)
{
    const face_case c = GetParam();
    for (const int level : {0, 1, 2})
    {
        t_recording_canvas canvas;
        t_settings settings;
        settings.graphics_level = std::uint8_t(level);
        t_block_drawer drawer(canvas, settings, 635, 343);
        drawer.draw_block("Mar", "", false, c.x, c.y, c.w, c.h, false);
        const t_rounded_box face = block_face(c.x, c.y, c.w, c.h, level);
        if (level == 0)
        {
            const auto lines = canvas.of(t_canvas_op::polyline);
            ASSERT_FALSE(lines.empty());
            const auto& p = lines[0].points;
            EXPECT_EQ(face, t_rounded_box::rectangle(p[0].x, p[0].y, p[2].x + 1, p[2].y + 1));
            continue;
        }
        bool found = false;
        for (const t_canvas_call& call : canvas.of(t_canvas_op::round_rect))
            if (call.brush_colour == settings.block_colour &&
                call.brush_style == t_brush_style::solid)
            {
                EXPECT_EQ(face, t_rounded_box::rounded(call.points[0].x, call.points[0].y,
                                                       call.points[1].x, call.points[1].y,
                                                       block_corner, block_corner))
                    << "level " << level;
                found = true;
            }
        EXPECT_TRUE(found) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(blocks, block_face_drawn,
                         testing::Values(face_case{10, 20, 200, 150},
                                         face_case{10.5, 11.5, 65.5, 47.5},
                                         face_case{-300.25, 40.75, 1296.4, 940.6},
                                         face_case{600.5, 300.5, 9.7, 8.4}));

TEST(crosshair_hold, on_the_face_in_a_cut_corner_and_in_a_block_too_small)
{
    // A 2D block from (100, 100) to (200, 160): its middle holds, its top-left pixel lies in
    // the cut corner, a pixel beside it is outside.
    EXPECT_EQ(crosshair_hold(100, 100, 100, 60, 1, 635, 343, 150, 130), t_face_hold::holds);
    EXPECT_EQ(crosshair_hold(100, 100, 100, 60, 1, 635, 343, 100, 100), t_face_hold::outside);
    EXPECT_EQ(crosshair_hold(100, 100, 100, 60, 0, 635, 343, 100, 100), t_face_hold::holds);
    EXPECT_EQ(crosshair_hold(100, 100, 100, 60, 1, 635, 343, 99, 130), t_face_hold::outside);
    // A block that encloses the whole calendar is not drawn, yet lies under every point.
    EXPECT_EQ(crosshair_hold(-10, -10, 700, 400, 1, 635, 343, 316, 170), t_face_hold::holds);
    // Less than half a pixel high: no face, though its rectangle meets the crosshair's pixel.
    EXPECT_EQ(crosshair_hold(300, 170.2, 40, 0.4, 1, 635, 343, 316, 170), t_face_hold::too_small);
    EXPECT_EQ(crosshair_hold(300, 180.2, 40, 0.4, 1, 635, 343, 316, 170), t_face_hold::outside);
}
} // namespace
