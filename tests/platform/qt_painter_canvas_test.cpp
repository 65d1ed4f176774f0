// Pixel tests of the Qt painter canvas on an offscreen image at 96 dots per inch: the extents
// of rectangles, rounded rectangles and ellipses, lines without their end point, polygons,
// the placement of text cells with opaque and transparent backgrounds, clipped text, the
// crosshair figure, pictures, and coordinates far outside the image; at device pixel ratios
// other than 1, kept and laid-out text against the painter's own, outlines as thick on every
// side and a 3D block without gaps; and text that needs shaping drawn shaped.
#include "platform/qt_font_cache.h"
#include "platform/qt_painter_canvas.h"
#include "platform/qt_picture_loader.h"
#include "platform/t_recording_canvas.h"
#include "render/paint_driver.h"
#include "render/t_block_drawer.h"
#include "support/t_temp_folder.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Draws through the canvas onto a small white image, ends the painter and reads the pixels back.
// What was drawn is judged by its ink, meaning pixels that differ from white, by single colours,
// or by comparing the image with one drawn by QPainter itself or by a second canvas. A t_drawing
// holds image, painter and canvas together; text has to be measured before finish(), which drops
// the canvas. Pixels are read in device pixels, while drawing calls use canvas pixels, so the two
// differ at a ratio other than 1.
constexpr QRgb white = 0xFFFFFFFF;
// 96 dots per inch over 0.0254 metres per inch is 3779.5, rounded up.
constexpr int dots_per_metre_96_dpi = 3780;

// width x height pixels of the canvas; at a device pixel ratio other than 1 the image has
// ratio times as many pixels each way.
QImage blank_image(int width, int height, int dots_per_metre = dots_per_metre_96_dpi,
                   double ratio = 1)
{
    // Rounding up keeps a partly covered last column or row: 5 canvas pixels at a ratio of 1.5
    // need 8 device pixels, not 7.
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)),
                 QImage::Format_RGB32);
    // Font sizes in points are turned into pixels by this resolution, so it has to be set before a
    // painter or font metrics use the image.
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    // From here on a painter on the image takes canvas coordinates and scales them, while pixel(),
    // width() and height() go on counting device pixels.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and the ink tests need a white start.
    image.fill(white);
    return image;
}

// An image with a canvas on it; the painter ends when it goes out of scope.
struct t_drawing
{
    // The order of the members matters: the painter needs the image and the canvas needs the
    // painter. They are built in this order and destroyed in reverse.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<qt_painter_canvas> canvas;

    explicit t_drawing(int width = 80, int height = 60, int dots_per_metre = dots_per_metre_96_dpi,
                       double ratio = 1)
        : image(blank_image(width, height, dots_per_metre, ratio)),
          painter(std::make_unique<QPainter>(&image)),
          canvas(std::make_unique<qt_painter_canvas>(*painter))
    {
    }
    // Ends the drawing and hands out the image. The canvas goes first because it draws through the
    // painter. Afterwards canvas and painter are null, so measuring and drawing must be done by
    // then. The reference is good for as long as the t_drawing lives.
    const QImage& finish()
    {
        canvas.reset();
        painter.reset();
        return image;
    }
};

// t_colour keeps red in its low byte and QRgb keeps blue there, so the parts are taken out and put
// together again. qRgb sets the alpha to 255, which is also what pixel() gives for an RGB32 image.
QRgb rgb_of(t_colour c)
{
    return qRgb(int(red_of(c)), int(green_of(c)), int(blue_of(c)));
}

// White that was drawn on purpose does not count as ink, so the tests draw in other colours. The
// position is in device pixels and must lie in the image.
bool inked(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != white;
}

// The bounding rectangle of every pixel that is not white.
QRect ink_extent(const QImage& image)
{
    // A default QRect is null, and uniting it with another gives that other one, so the first
    // inked pixel starts the extent. A blank image gives an empty rectangle.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inked(image, x, y))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

// Counts device pixels, so a figure drawn twice over itself counts once.
int ink_count(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += inked(image, x, y) ? 1 : 0;
    return n;
}

// The colours met along a row (or a column) of the image, each once for every run of it.
QList<QRgb> colour_runs(const QImage& image, int at, bool row)
{
    QList<QRgb> runs;
    const int n = row ? image.width() : image.height();
    for (int i = 0; i < n; ++i)
    {
        const QRgb p = row ? image.pixel(i, at) : image.pixel(at, i);
        // A pixel is added just where the colour changes: white, white, black, white gives white,
        // black, white. Lengths are dropped, so drawings at different ratios can be compared by
        // the order of their colours.
        if (runs.isEmpty() || runs.back() != p)
            runs.push_back(p);
    }
    return runs;
}

// How many pixels of colour c follow one another from (x, y) in steps of (dx, dy).
int run_length(const QImage& image, int x, int y, int dx, int dy, QRgb c)
{
    int n = 0;
    // The bounds are tested before the pixel is read, so a run that reaches the border ends there.
    // If the first pixel already has another colour the result is 0.
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == c)
    {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// The painter's own drawing of text at (x, y) of the canvas (the cell's top left corner),
// clipped to clip, on a white image of the size and ratio of like; clip filled silver first
// when asked.
QImage painter_text(const QImage& like, const QFont& font, const QPoint& at, const QString& text,
                    const QRect& clip, bool silver, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    // The copy takes over size, resolution and pixel ratio from the drawing to be compared, so the
    // font comes out at the same scale; the picture itself is wiped next.
    QImage image = like.copy();
    image.fill(white);
    QPainter p(&image);
    if (silver)
        p.fillRect(clip, QColor(192, 192, 192));
    // The layout direction set below decides the order of mixed text; with the wrong one, an
    // Arabic text followed by Latin would have its parts the other way round.
    p.setFont(font);
    p.setPen(Qt::black);
    p.setLayoutDirection(direction);
    p.setClipRect(clip);
    // drawText takes the baseline, not the top of the cell, so the ascent is added. The metrics
    // are made for the image, as its resolution sets the font's pixel size.
    p.drawText(QPoint(at.x(), at.y() + QFontMetrics(font, &image).ascent()), text);
    return image;
}

// Builds the font the reference drawings use for the canvas's family, size and style bits. The
// strike-out bit is not carried over, so callers pass styles without it.
QFont canvas_font(const QString& family, int points, int style, bool shaped)
{
    QFont font(family);
    font.setPointSize(points);
    font.setBold(style & fs_bold);
    font.setItalic(style & fs_italic);
    font.setUnderline(style & fs_underline);
    // Without antialiasing a glyph pixel has either the pen's colour or the background's, which
    // lets images be compared exactly. Shaping is switched to match how the canvas is expected to
    // draw the text.
    font.setStyleStrategy(QFont::StyleStrategy(
        QFont::NoAntialias | (shaped ? QFont::PreferDefault : QFont::PreferNoShaping)));
    return font;
}

// Compares each pixel of the box with its mirror image left to right and top to bottom. The box
// must lie in the image.
bool symmetric(const QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
        {
            // The mirror of x is left + right - x: in a box from 10 to 30, column 12 pairs with
            // column 28, and the middle column 20 with itself.
            const QRgb p = image.pixel(x, y);
            if (p != image.pixel(box.left() + box.right() - x, y) ||
                p != image.pixel(x, box.top() + box.bottom() - y))
                return false;
        }
    return true;
}
} // namespace

// Each test that draws makes its own t_drawing, so it starts from a white image and a new canvas
// and does not depend on the order the tests run in.
class qt_painter_canvas_test : public QObject
{
    Q_OBJECT

private slots:
    void figures_cover_left_to_right_minus_one_data()
    {
        QTest::addColumn<int>("figure");  // 0 rectangle, 1 rounded rectangle, 2 ellipse
        // The corners are stored as two points, not as a width and height, because right() and
        // bottom() then give back just the numbers put in, even when they are smaller than left
        // and top.
        QTest::addColumn<QRect>("given"); // left, top, right, bottom as x, y, x2, y2
        QTest::addColumn<int>("pen_width");
        QTest::addColumn<QRect>("covered");
        auto row =
            [](const char* name, int figure, int l, int t, int r, int b, int pen, QRect covered)
        { QTest::newRow(name) << figure << QRect(QPoint(l, t), QPoint(r, b)) << pen << covered; };
        // The right and bottom coordinates are left out: 0 to 10 covers pixels 0 to 9.
        row("rectangle 10 x 10", 0, 0, 0, 10, 10, 1, QRect(0, 0, 10, 10));
        // The corners are sorted first, then right and bottom are left out as usual: 5 to 29
        // across and 4 to 19 down, which is 25 by 16.
        row("rectangle given backwards", 0, 30, 20, 5, 4, 1, QRect(5, 4, 25, 16));
        row("rectangle one pixel", 0, 7, 7, 8, 8, 1, QRect(7, 7, 1, 1));
        // A pen of 2 reaches one pixel outside on each side: 5 to 15 covers 4 to 15, so 12 pixels
        // instead of 10.
        row("rectangle pen 2", 0, 5, 5, 15, 15, 2, QRect(4, 4, 12, 12));
        row("rounded rectangle", 1, 3, 4, 63, 44, 1, QRect(3, 4, 60, 40));
        row("rounded rectangle pen 2", 1, 5, 5, 45, 35, 2, QRect(4, 4, 42, 32));
        // An odd size has a middle column and row and the even one below has none; both must come
        // out symmetric.
        row("circle", 2, 10, 10, 31, 31, 1, QRect(10, 10, 21, 21));
        row("even circle", 2, 10, 10, 30, 30, 1, QRect(10, 10, 20, 20));
        row("wide ellipse", 2, 2, 20, 72, 36, 1, QRect(2, 20, 70, 16));
    }

    void figures_cover_left_to_right_minus_one()
    {
        QFETCH(int, figure);
        QFETCH(QRect, given);
        QFETCH(int, pen_width);
        QFETCH(QRect, covered);
        t_drawing d;
        d.canvas->set_pen_width(pen_width);
        d.canvas->set_brush_colour(cl_silver);
        const int l = given.left(), t = given.top(), r = given.right(), b = given.bottom();
        if (figure == 0)
            d.canvas->rectangle(l, t, r, b);
        else if (figure == 1)
            d.canvas->round_rect(l, t, r, b, 18, 18);
        else
            d.canvas->ellipse(l, t, r, b);
        const QImage& image = d.finish();
        QCOMPARE(ink_extent(image), covered);
        // An extent alone would not notice a curve that is lopsided inside its box.
        QVERIFY(symmetric(image, covered));
        // Outline in the pen's colour, inside in the brush's.
        const int mid_y = covered.top() + covered.height() / 2;
        QCOMPARE(image.pixel(covered.left(), mid_y), rgb_of(cl_black));
        // With a pen of 1 this is the same pixel as above; with a pen of 2 it is the second one of
        // the outline.
        QCOMPARE(image.pixel(covered.left() + pen_width - 1, mid_y), rgb_of(cl_black));
        // A figure too narrow to have an inside, such as the one-pixel rectangle, is all outline
        // and has no brush pixel to test.
        if (covered.width() > 2 * pen_width)
            QCOMPARE(image.pixel(covered.left() + pen_width, mid_y), rgb_of(cl_silver));
    }

    void rectangle_outline_is_one_pixel_and_a_clear_brush_leaves_the_inside()
    {
        t_drawing d;
        d.canvas->set_pen_colour(cl_red);
        d.canvas->set_brush_colour(cl_blue);
        // This has to come after the brush colour, since setting a colour makes the brush solid
        // again.
        d.canvas->set_brush_style(t_brush_style::clear);
        d.canvas->rectangle(2, 3, 12, 9);
        const QImage& image = d.finish();
        // The rectangle covers 10 by 6 pixels: two rows of 10, and two sides of 4 between them, as
        // the corners already belong to the rows. That makes 28.
        QCOMPARE(ink_count(image), 2 * 10 + 2 * 4);
        QCOMPARE(image.pixel(2, 3), rgb_of(cl_red));
        QCOMPARE(image.pixel(11, 8), rgb_of(cl_red));
        // The brush is blue but clear, so the image's white shows through.
        QCOMPARE(image.pixel(5, 5), white);
    }

    void rounded_corners_are_quarters_of_the_corner_ellipse()
    {
        // An 18 x 18 corner ellipse is a radius of 9: each corner of the rounded rectangle is
        // the matching quarter of an 18 x 18 circle drawn at that corner.
        t_drawing rounded(70, 50), circle(70, 50);
        // With a clear brush the outlines alone are compared.
        rounded.canvas->set_brush_style(t_brush_style::clear);
        rounded.canvas->round_rect(10, 5, 60, 45, 18, 18);
        circle.canvas->set_brush_style(t_brush_style::clear);
        circle.canvas->ellipse(10, 5, 28, 23);
        const QImage& a = rounded.finish();
        const QImage& b = circle.finish();
        // These 9 by 9 pixels, columns 10 to 18 and rows 5 to 13, are the top left quarter of the
        // circle's box.
        for (int y = 5; y < 14; ++y)
            for (int x = 10; x < 19; ++x)
                QVERIFY2(a.pixel(x, y) == b.pixel(x, y),
                         qPrintable(QString("at %1, %2").arg(x).arg(y)));
        QVERIFY(!inked(a, 10, 5)); // the corner itself is cut off
        QVERIFY(inked(a, 19, 5));  // the straight top edge begins after the corner
        QVERIFY(inked(a, 10, 14)); // and the straight left edge
        QCOMPARE(ink_extent(a), QRect(10, 5, 50, 40));
    }

    // The box is 20 by 12, so a corner ellipse of 100 by 100 has to be cut down to the box. The
    // four quarters then meet and nothing straight is left between them.
    void corner_ellipse_larger_than_the_box_gives_an_ellipse()
    {
        t_drawing rounded, plain;
        rounded.canvas->round_rect(4, 4, 24, 16, 100, 100);
        plain.canvas->ellipse(4, 4, 24, 16);
        QCOMPARE(rounded.finish(), plain.finish());
    }

    // The lines run in both directions along each axis and at slopes on either side of 45 degrees,
    // because the end that is left out depends on the direction, not on which point is further
    // left or higher.
    void lines_leave_out_their_end_point_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right") << QPoint(5, 5) << QPoint(30, 5);
        QTest::newRow("left") << QPoint(30, 7) << QPoint(5, 7);
        QTest::newRow("down") << QPoint(9, 2) << QPoint(9, 40);
        QTest::newRow("up") << QPoint(11, 40) << QPoint(11, 2);
        QTest::newRow("one pixel") << QPoint(3, 3) << QPoint(4, 3);
        QTest::newRow("diagonal") << QPoint(2, 2) << QPoint(40, 40);
        QTest::newRow("shallow") << QPoint(2, 4) << QPoint(70, 21);
        QTest::newRow("steep backwards") << QPoint(60, 50) << QPoint(45, 3);
        QTest::newRow("shallow backwards") << QPoint(75, 30) << QPoint(10, 45);
    }

    void lines_leave_out_their_end_point()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        t_drawing d;
        d.canvas->move_to(from.x(), from.y());
        d.canvas->line_to(to.x(), to.y());
        const QImage& image = d.finish();
        QVERIFY(inked(image, from.x(), from.y()));
        QVERIFY(!inked(image, to.x(), to.y()));
        // A thin line has one pixel for each step along its longer axis. The shallow line from (2,
        // 4) to (70, 21) goes 68 across and 17 down, so it has 68 pixels, the end point not
        // counted.
        const int major = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        QCOMPARE(ink_count(image), major);
        // The line stays between its two points.
        QVERIFY(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
                    .contains(ink_extent(image)));
    }

    void line_to_moves_the_current_point_and_polyline_stops_short_of_its_last_point()
    {
        t_drawing a, b;
        a.canvas->move_to(5, 5);
        a.canvas->line_to(25, 5);
        a.canvas->line_to(25, 20);
        a.canvas->line_to(5, 20);
        // The end point that one line leaves out is the start of the next, so the corners are
        // inked. This last line stops just before (5, 5), which the first line has drawn.
        a.canvas->line_to(5, 5);
        b.canvas->polyline({{5, 5}, {25, 5}, {25, 20}, {5, 20}, {5, 5}});
        const QImage& closed = a.finish();
        QCOMPARE(closed, b.finish());
        // Since the outline is closed, column 25 and row 20 are inked as well: 5 to 25 is 21
        // pixels, 5 to 20 is 16.
        QCOMPARE(ink_extent(closed), QRect(5, 5, 21, 16));
        // Each side gives its length without the end point, so 20 + 15 + 20 + 15 = 70 pixels, none
        // of them drawn twice.
        QCOMPARE(ink_count(closed), 2 * 20 + 2 * 15);

        t_drawing open;
        open.canvas->polyline({{5, 5}, {25, 5}, {25, 20}});
        const QImage& image = open.finish();
        QVERIFY(inked(image, 25, 5)); // a corner is drawn
        // The last line runs from y 5 to 20, so 19 is the last row it reaches.
        QVERIFY(inked(image, 25, 19));
        QVERIFY(!inked(image, 25, 20)); // the last point is not
    }

    void polygon_is_filled_with_the_brush_and_outlined_with_the_pen()
    {
        t_drawing d;
        d.canvas->set_pen_colour(cl_gray);
        d.canvas->set_brush_style(t_brush_style::clear);
        d.canvas->set_brush_colour(cl_yellow); // also makes the brush solid again
        d.canvas->polygon({{2, 2}, {30, 2}, {30, 20}, {2, 20}});
        const QImage& image = d.finish();
        // Unlike rectangle(), a polygon has its right and bottom corners drawn: 2 to 30 is 29
        // pixels and 2 to 20 is 19.
        QCOMPARE(ink_extent(image), QRect(2, 2, 29, 19));
        QCOMPARE(image.pixel(2, 2), rgb_of(cl_gray));
        QCOMPARE(image.pixel(30, 20), rgb_of(cl_gray));
        QCOMPARE(image.pixel(16, 11), rgb_of(cl_yellow));
    }

    void pixels_and_colour_values_red_in_the_low_byte()
    {
        t_drawing d;
        // The low byte 0x99 is the red, 0x66 the green and 0x33 the blue, as the test of the pixel
        // below shows.
        d.canvas->set_pixel(3, 4, 0x00336699);
        d.canvas->set_pixel(-1, 4, cl_black); // outside: ignored
        // The extremes of int must be turned away as well, and must not wrap round into the image.
        d.canvas->set_pixel(INT_MAX, INT_MIN, cl_black);
        const QImage& image = d.finish();
        QCOMPARE(image.pixel(3, 4), qRgb(0x99, 0x66, 0x33));
        QCOMPARE(ink_count(image), 1);
    }

    void text_cell_top_left_is_the_given_point()
    {
        t_drawing opaque, clear;
        for (t_drawing* d : {&opaque, &clear})
        {
            d->canvas->set_font_name("Arial");
            d->canvas->set_font_size(9);
            d->canvas->set_font_colour(cl_black);
        }
        // Measured now because finish() further down takes the canvas away.
        const int width = opaque.canvas->text_width("HH");
        const int height = opaque.canvas->text_height("HH");
        QFont reference("Arial");
        // 9 points are 9 x 96 / 72 = 12 pixels. Given in pixels, the size does not depend on the
        // resolution of the screen, which QFontMetrics goes by when no device is named.
        reference.setPixelSize(12); // 9 points at 96 dots per inch
        const QFontMetrics fm(reference);
        QCOMPARE(height, fm.height());
        QCOMPARE(width, fm.horizontalAdvance("HH"));
        QCOMPARE(clear.canvas->text_width(""), 0);

        opaque.canvas->set_brush_colour(cl_aqua);
        opaque.canvas->text_out(20, 30, "HH");
        clear.canvas->set_brush_colour(cl_aqua);
        // Set after the colour, which would otherwise turn the brush solid again and fill the
        // cell.
        clear.canvas->set_brush_style(t_brush_style::clear);
        clear.canvas->text_out(20, 30, "HH");

        // Opaque: the whole cell is filled, and nothing outside it.
        const QImage& o = opaque.finish();
        // The filled cell must be as large as text_width and text_height say, since code that lays
        // out text beside it relies on those numbers.
        QCOMPARE(ink_extent(o), QRect(20, 30, width, height));
        QCOMPARE(o.pixel(20, 30), rgb_of(cl_aqua));
        QCOMPARE(o.pixel(20 + width - 1, 30 + height - 1), rgb_of(cl_aqua));

        // Transparent: only the letters, standing on the baseline y + ascent.
        const QImage& c = clear.finish();
        const QRect letters = ink_extent(c);
        QVERIFY(QRect(20, 30, width, height).contains(letters));
        // The letters of HH have no part below the baseline, so their lowest row is the one just
        // above y + ascent.
        QCOMPARE(letters.bottom(), 30 + fm.ascent() - 1);
        QCOMPARE(c.pixel(20, 30), white);
        // The lowest pixel at the far left is the foot of the first H. Without antialiasing it is
        // fully black, not a grey.
        QCOMPARE(c.pixel(letters.left(), letters.bottom()), rgb_of(cl_black));
    }

    void font_points_follow_the_resolution_and_the_style_bits()
    {
        // 9 points at 192 dots per inch and 18 points at 96 both come to 24 pixels, so the two
        // heights must agree.
        t_drawing at_96, at_192(80, 60, 2 * dots_per_metre_96_dpi);
        at_96.canvas->set_font_size(18);
        at_192.canvas->set_font_size(9);
        QCOMPARE(at_192.canvas->text_height("X"), at_96.canvas->text_height("X"));
        const int plain = at_96.canvas->text_width("Wide text");
        at_96.canvas->set_font_style(fs_bold);
        QVERIFY(at_96.canvas->text_width("Wide text") > plain);
        // Going back to the plain style must give the plain width again, not one remembered from
        // the bold font.
        at_96.canvas->set_font_style(0);
        QCOMPARE(at_96.canvas->text_width("Wide text"), plain);
        // Sizes beyond what the font engine measures soundly are held at the limit.
        at_96.canvas->set_font_size(1000000);
        const int huge = at_96.canvas->text_height("X");
        at_96.canvas->set_font_size(qt_painter_canvas::max_font_points);
        QCOMPARE(huge, at_96.canvas->text_height("X"));
        // Equal heights alone would also result from a very low limit; this makes sure that the
        // limit still allows very large text.
        QVERIFY(huge > 10000);
    }

    void underline_and_strike_out_draw_lines_through_the_cell()
    {
        t_drawing plain, lined;
        for (t_drawing* d : {&plain, &lined})
        {
            d->canvas->set_brush_style(t_brush_style::clear);
            d->canvas->set_font_size(12);
        }
        lined.canvas->set_font_style(fs_underline | fs_strike_out);
        plain.canvas->text_out(5, 5, "a b");
        lined.canvas->text_out(5, 5, "a b");
        // Both drawings have the same letters and no filled cell, so the extra ink is that of the
        // two lines, which also cross the gap at the space.
        QVERIFY(ink_count(lined.finish()) > ink_count(plain.finish()) + 10);
    }

    void text_rect_clips_and_fills_the_whole_rectangle()
    {
        const std::string text = "A message far wider than its line";
        t_drawing solid, clear;
        for (t_drawing* d : {&solid, &clear})
        {
            d->canvas->set_font_size(9);
            d->canvas->set_brush_colour(cl_silver);
        }
        clear.canvas->set_brush_style(t_brush_style::clear);
        clear.canvas->set_font_style(fs_underline); // ink that runs on without gaps
        const t_rect line{10, 20, 50, 37};
        // The text begins 5 pixels in and 1 down, yet the brush has to fill the line from its own
        // left and top edge.
        solid.canvas->text_rect(line, 15, 21, text);
        clear.canvas->text_rect(line, 15, 21, text);
        // This goes over the text drawn before, so what is left of the line at the end is its
        // fill.
        solid.canvas->text_rect(line, 15, 21, ""); // an empty text still fills
        const QImage& s = solid.finish();
        // The rectangle's right and bottom are left out: 10 to 50 gives 40 columns and 20 to 37
        // gives 17 rows.
        QCOMPARE(ink_extent(s), QRect(10, 20, 40, 17));
        QCOMPARE(s.pixel(10, 20), rgb_of(cl_silver));
        QCOMPARE(s.pixel(49, 36), rgb_of(cl_silver));
        const QRect letters = ink_extent(clear.finish());
        QVERIFY(!letters.isEmpty());
        // From the text's starting point to the line's last pixel: columns 15 to 49 and rows 21 to
        // 36.
        QVERIFY(QRect(15, 21, 35, 16).contains(letters));
        QCOMPARE(letters.right(), 49); // the text runs on and is cut at the right edge
    }

    // Only the characters that can show are laid out; the picture must be that of the whole
    // text cut at the edge. Text with combining marks is shaped, as the painter shapes it.
    void clipped_text_shows_as_the_whole_text_cut_at_the_edge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("shaped");
        QTest::newRow("plain") << QString("Dentist at nine, then lunch with Sam") << 0 << 15
                               << false << false;
        // A slanted letter can put ink beyond its own advance, so a character that by its width
        // ends before the edge or begins after it may still matter for the pixels at the edge.
        QTest::newRow("italic overhang")
            << QString("ffffffffffffffffffff") << int(fs_italic) << 15 << false << false;
        // Each letter here is two characters, an e and a combining accent. If the text were
        // shortened between the two, the last letter shown would lose its accent.
        QTest::newRow("combining marks")
            << QString::fromUtf8(
                   "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301")
            << 0 << 15 << false << true;
        // The text begins at -12, 22 pixels before the line's left edge, so its first letters are
        // cut off on that side and the rest must not shift.
        QTest::newRow("starts left of the line")
            << QString("Quarterly review of the budget") << int(fs_bold) << -12 << false << false;
        QTest::newRow("fits") << QString("Hi") << 0 << 15 << false << false;
        QTest::newRow("solid line, cut")
            << QString("Dentist at nine, then lunch with Sam") << 0 << 15 << true << false;
        // With room left after the text, the underline has to end with the text while the fill
        // goes on to the edge.
        QTest::newRow("solid line, underlined and fitting")
            << QString("Hi") << int(fs_underline) << 15 << true << false;
        QTest::newRow("solid line, starts left")
            << QString("Quarterly review") << int(fs_italic) << -12 << true << false;
    }

    void clipped_text_shows_as_the_whole_text_cut_at_the_edge()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(int, x);
        QFETCH(bool, solid);
        QFETCH(bool, shaped);
        const t_rect line{10, 20, 50, 37};
        t_drawing canvas_drawing;
        canvas_drawing.canvas->set_font_name("Arial");
        canvas_drawing.canvas->set_font_size(9);
        canvas_drawing.canvas->set_font_style(t_font_style(style));
        canvas_drawing.canvas->set_brush_colour(cl_silver);
        if (!solid)
            canvas_drawing.canvas->set_brush_style(t_brush_style::clear);
        // Twice: the second time a solid line may come from the line cache.
        canvas_drawing.canvas->text_rect(line, x, 21, text.toStdString());
        // The second drawing lies exactly on the first, so a kept picture that is off by a pixel
        // would show in the comparison.
        canvas_drawing.canvas->text_rect(line, x, 21, text.toStdString());

        // The expected picture is drawn straight with QPainter. Its painter lives in a block of
        // its own, so that it has ended before the image is compared.
        QImage reference = blank_image(80, 60);
        {
            QPainter p(&reference);
            QFont font("Arial");
            font.setPointSize(9);
            font.setBold(style & fs_bold);
            font.setItalic(style & fs_italic);
            font.setUnderline(style & fs_underline);
            if (solid)
                p.fillRect(QRect(10, 20, 40, 17), rgb_of(cl_silver));
            font.setStyleStrategy(QFont::StyleStrategy(
                QFont::NoAntialias | (shaped ? QFont::PreferDefault : QFont::PreferNoShaping)));
            p.setFont(font);
            p.setPen(Qt::black);
            // The whole text is drawn and the clip cuts it, which is the result the canvas has to
            // match although it lays out fewer characters.
            p.setClipRect(QRect(10, 20, 40, 17));
            p.drawText(QPoint(x, 21 + QFontMetrics(font, &reference).ascent()), text);
        }
        QCOMPARE(canvas_drawing.finish(), reference);
    }

    // Titles: bold, italic and underlined text drawn on a clear brush, as the painter itself
    // draws that font.
    void styled_text_out_draws_as_the_painter_does_data()
    {
        QTest::addColumn<int>("style");
        // The style bits go through the table as an int and are cast back to t_font_style in the
        // test.
        QTest::newRow("bold") << int(fs_bold);
        QTest::newRow("bold underlined") << int(fs_bold | fs_underline);
        QTest::newRow("bold italic underlined") << int(fs_bold | fs_italic | fs_underline);
        QTest::newRow("strike-out") << int(fs_strike_out);
    }

    void styled_text_out_draws_as_the_painter_does()
    {
        QFETCH(int, style);
        t_drawing d(120, 60);
        d.canvas->set_font_name("Arial");
        d.canvas->set_font_size(14);
        d.canvas->set_font_style(t_font_style(style));
        // On a clear brush nothing but glyphs and their lines is drawn, so a wrong place or weight
        // shows directly against white.
        d.canvas->set_brush_style(t_brush_style::clear);
        d.canvas->text_out(7, 9, "2027 Mar");
        d.canvas->set_font_style(0); // another font in between, then the same again
        d.canvas->text_out(7, 35, "x");
        d.canvas->set_font_style(t_font_style(style));
        // The first style is back after a plain text, so anything kept for that font must be found
        // again and must not be mixed up with the plain one.
        d.canvas->text_out(60, 35, "Jun");

        QImage reference = blank_image(120, 60);
        {
            QPainter p(&reference);
            QFont font("Arial");
            font.setPointSize(14);
            font.setBold(style & fs_bold);
            font.setItalic(style & fs_italic);
            font.setUnderline(style & fs_underline);
            font.setStrikeOut(style & fs_strike_out);
            font.setStyleStrategy(
                QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
            // Copied from the styled font, so that family, size and strategy stay the same and
            // just the four styles are taken off.
            QFont plain = font;
            plain.setBold(false);
            plain.setItalic(false);
            plain.setUnderline(false);
            plain.setStrikeOut(false);
            p.setPen(Qt::black);
            p.setFont(font);
            p.drawText(QPoint(7, 9 + QFontMetrics(font, &reference).ascent()), "2027 Mar");
            p.setFont(plain);
            p.drawText(QPoint(7, 35 + QFontMetrics(plain, &reference).ascent()), "x");
            p.setFont(font);
            p.drawText(QPoint(60, 35 + QFontMetrics(font, &reference).ascent()), "Jun");
        }
        QCOMPARE(d.finish(), reference);
    }

    // Lines kept from earlier paints must not stand in for a line that differs in colour,
    // font or place.
    void a_kept_line_shows_only_where_everything_matches()
    {
        t_drawing d(120, 60);
        // The line is 50 by 17 pixels, and the two drawn later have the same size, so the size
        // alone cannot tell them apart.
        const t_rect line{10, 20, 60, 37};
        d.canvas->set_font_size(9);
        d.canvas->set_brush_colour(cl_silver);
        d.canvas->set_font_colour(cl_blue);
        d.canvas->text_rect(line, 12, 21, "Same text");
        d.canvas->set_font_colour(cl_red);
        d.canvas->text_rect({60, 20, 110, 37}, 62, 21, "Same text"); // another place, colour
        // Back to the first colour, so that the third line differs from the first in weight and
        // place but not in colour.
        d.canvas->set_font_colour(cl_blue);
        d.canvas->set_font_style(fs_bold);
        d.canvas->text_rect({10, 40, 60, 57}, 12, 41, "Same text");
        const QImage& image = d.finish();
        const auto colours_in = [&](const QRect& r)
        {
            QSet<QRgb> found;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    found.insert(image.pixel(x, y));
            return found;
        };
        // Exactly two colours may occur. Red would mean that the other line was drawn here, and a
        // shade in between that the glyphs were smoothed.
        QCOMPARE(colours_in({10, 20, 50, 17}), (QSet<QRgb>{rgb_of(cl_silver), rgb_of(cl_blue)}));
        QCOMPARE(colours_in({60, 20, 50, 17}), (QSet<QRgb>{rgb_of(cl_silver), rgb_of(cl_red)}));
        // The bold line has more ink than the plain one of the same text.
        const auto ink = [&](const QRect& r)
        {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += image.pixel(x, y) == rgb_of(cl_blue);
            return n;
        };
        // Both lines have the same text and colour, so equal counts would mean that the plain line
        // was shown in place of the bold one.
        QVERIFY(ink({10, 40, 50, 17}) > ink({10, 20, 50, 17}));
    }

    // A line kept as a picture, and text drawn from glyphs laid out once, must be what the
    // painter itself draws at the device's pixel ratio, not a picture of a ratio of 1 scaled up.
    void cached_text_is_the_painters_own_drawing_at_a_device_pixel_ratio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("solid");
        const QString message("Dentist at nine, then lunch with Sam");
        // The rows with a solid brush test lines kept as pictures; those with a clear brush test
        // the glyphs laid out once.
        QTest::newRow("ratio 2, kept line, cut") << 2.0 << message << 0 << 15 << true;
        QTest::newRow("ratio 2, kept line, underlined")
            << 2.0 << message << int(fs_underline) << 15 << true;
        QTest::newRow("ratio 2, kept line, starts left")
            << 2.0 << QString("Quarterly review") << int(fs_italic) << -12 << true;
        QTest::newRow("ratio 2, kept line, fits")
            << 2.0 << QString("Hi") << int(fs_bold) << 15 << true;
        QTest::newRow("ratio 2, glyphs, cut") << 2.0 << message << 0 << 15 << false;
        QTest::newRow("ratio 2, glyphs, fits")
            << 2.0 << QString("Hi") << int(fs_bold) << 15 << false;
        // At a ratio of 1.5 canvas pixels do not fall on whole device pixels: x = 15 lies at 22.5.
        QTest::newRow("ratio 1.5, glyphs, fits") << 1.5 << QString("Hi") << 0 << 15 << false;
        QTest::newRow("ratio 3, glyphs, fits") << 3.0 << QString("Lunch") << 0 << 12 << false;
    }

    void cached_text_is_the_painters_own_drawing_at_a_device_pixel_ratio()
    {
        QFETCH(double, ratio);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(int, x);
        QFETCH(bool, solid);
        const t_rect line{10, 20, 50, 37};
        t_drawing d(80, 60, dots_per_metre_96_dpi, ratio);
        d.canvas->set_font_name("Arial");
        d.canvas->set_font_size(9);
        d.canvas->set_font_style(t_font_style(style));
        d.canvas->set_brush_colour(cl_silver);
        if (!solid)
            d.canvas->set_brush_style(t_brush_style::clear);
        // Twice: the second time a solid line comes from the line cache.
        d.canvas->text_rect(line, x, 21, text.toStdString());
        d.canvas->text_rect(line, x, 21, text.toStdString());
        const QImage& drawn = d.finish();
        // The finished drawing serves as the pattern for size and ratio, so at a ratio of 2 the
        // 160 by 120 device pixels are compared one by one. A picture made at a ratio of 1 and
        // enlarged would show steps two pixels wide.
        QCOMPARE(drawn, painter_text(drawn, canvas_font("Arial", 9, style, false), {x, 21}, text,
                                     QRect(10, 20, 40, 17), solid));
    }

    // Texts that need shaping are drawn shaped, as the edit line draws them: joined Arabic
    // letters in right-to-left order, marks placed on their letters. The same text drawn
    // without shaping looks different, so the font really is shaped here.
    void text_that_needs_shaping_is_drawn_shaped_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("right_to_left");
        // right_to_left is the base direction the reference painter is given. The mixed text has
        // it set as well, since its first letter is Arabic.
        struct
        {
            const char* name;
            const char* family;
            const char* text;
            bool right_to_left;
        } texts[] = {
            {"Arabic", "DejaVu Sans",
             "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", true},
            {"Arabic then Latin", "DejaVu Sans", "\u0645\u0631\u062D\u0628\u0627 abc 12", true},
            {"combining accent", "Arial", "e\u0301te\u0301", false},
            {"Hebrew with points", "Arial", "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", true},
        };
        // Four texts, two ratios and two kinds of brush make 16 rows. The row name carries all
        // three, so a failure tells which case it was.
        for (const auto& t : texts)
            for (double ratio : {1.0, 2.0})
                for (bool solid : {true, false})
                    QTest::newRow(qPrintable(QString("%1, ratio %2, %3")
                                                 .arg(t.name)
                                                 .arg(ratio)
                                                 .arg(solid ? "kept line" : "glyphs")))
                        << QString(t.family) << QString::fromUtf8(t.text) << ratio << solid
                        << t.right_to_left;
    }

    void text_that_needs_shaping_is_drawn_shaped()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(double, ratio);
        QFETCH(bool, solid);
        QFETCH(bool, right_to_left);
        t_drawing d(160, 50, dots_per_metre_96_dpi, ratio);
        d.canvas->set_font_name(family.toStdString());
        d.canvas->set_font_size(12);
        d.canvas->set_brush_colour(cl_silver);
        if (!solid)
            d.canvas->set_brush_style(t_brush_style::clear);
        // The two passes lie exactly on each other, so the result must be the same as after one.
        for (int i = 0; i < 2; ++i) // the second time from the caches
            d.canvas->text_rect({10, 10, 150, 40}, 15, 12, text.toStdString());
        // Must come before finish(), which takes the canvas away.
        const int width = d.canvas->text_width(text.toStdString());
        const QImage& drawn = d.finish();
        const Qt::LayoutDirection direction = right_to_left ? Qt::RightToLeft : Qt::LeftToRight;
        const QRect line(10, 10, 140, 30);
        // The two references differ in the font's shaping strategy alone; text, place, clip and
        // direction are the same.
        const QImage shaped = painter_text(drawn, canvas_font(family, 12, 0, true), {15, 12}, text,
                                           line, solid, direction);
        const QImage unshaped = painter_text(drawn, canvas_font(family, 12, 0, false), {15, 12},
                                             text, line, solid, direction);
        // If the installed font gave the same picture both ways, the comparison after this would
        // prove nothing about shaping.
        QVERIFY(shaped != unshaped);
        QCOMPARE(drawn, shaped);
        // The measured width has to be that of the shaped text too. Joined letters and placed
        // marks can have other advances than the single characters, and a cell sized by those
        // would not fit.
        QCOMPARE(width,
                 QFontMetrics(canvas_font(family, 12, 0, true), &drawn).horizontalAdvance(text));
    }

    void texts_that_need_shaping_are_told_apart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needs_shaping");
        auto row = [](const char* name, const char* utf8, bool needs)
        { QTest::newRow(name) << QString::fromUtf8(utf8) << needs; };
        row("empty", "", false);
        row("English", "Dentist at 9:30, then lunch (with Sam) - 100%!", false);
        // These accented letters are single code points with a glyph of their own, so they can be
        // drawn one after another.
        row("accented letters", "caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u0142\u00f3d\u017a", false);
        row("Greek", "\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1", false);
        row("Cyrillic", "\u041f\u0440\u0438\u0432\u0435\u0442", false);
        row("signs", "\u20ac 5 \u2013 \u201cquoted\u201d \u2026", false);
        // The same kind of accent as a character of its own has to be placed on the letter before
        // it, and that takes shaping.
        row("combining accent", "e\u0301", true);
        row("Cyrillic combining mark", "\u0430\u0483", true);
        row("Arabic", "\u0645\u0631\u062D\u0628\u0627", true);
        // Digits from the Arabic block count as well, although numbers are written from left to
        // right.
        row("Arabic digits", "\u0661\u0662", true);
        row("Hebrew", "\u05E9\u05DC\u05D5\u05DD", true);
        row("Devanagari", "\u0928\u092E\u0938\u094D\u0924\u0947", true);
        row("Thai", "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", true);
        // One invisible mark at the end is enough to change how the whole text is treated.
        row("right-to-left mark", "abc\u200f", true);
        row("zero-width joiner", "a\u200db", true);
        // In a QString this is a pair of surrogates, two units for one character, so drawing it
        // unit by unit would not give the sign.
        row("outside the basic plane", "\U0001F600", true);
    }

    void texts_that_need_shaping_are_told_apart()
    {
        QFETCH(QString, text);
        QFETCH(bool, needs_shaping);
        // Called on the class, without a cache object or a painter.
        QCOMPARE(qt_font_cache::needs_shaping(text), needs_shaping);
    }

    // The direction a message reads in, by its first letter of a strong direction; the
    // recording canvas of the core's tests agrees with the real one.
    void texts_read_in_the_direction_of_their_first_letter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right_to_left");
        auto row = [](const char* name, const char* utf8, bool rtl)
        { QTest::newRow(name) << QString::fromUtf8(utf8) << rtl; };
        // With no letter at all the answer is left to right; the row with signs only expects the
        // same.
        row("empty", "", false);
        row("English", "Dentist at 9:30", false);
        row("accented first", "\u00c9cole", false);
        row("Greek", "\u039a\u03b1\u03bb\u03b7", false);
        row("Hebrew", "\u05E9\u05DC\u05D5\u05DD", true);
        row("Arabic", "\u0645\u0631\u062D\u0628\u0627", true);
        // These code points lie far from the basic Arabic block, so a test of that block alone
        // would miss them.
        row("Arabic presentation form", "\uFEB3\uFEE0", true);
        // Digits, the colon and spaces have no strong direction and are passed over until the
        // first Hebrew letter decides.
        row("digits and spaces, then Hebrew", "10:30  \u05E9\u05DC\u05D5\u05DD", true);
        // Here and in the next row the same words change places, which shows that the first letter
        // counts and not the majority.
        row("Latin, then Hebrew", "Dr \u05E9\u05DC\u05D5\u05DD", false);
        row("Hebrew, then Latin", "\u05E9\u05DC\u05D5\u05DD Dr", true);
        row("signs only", "12:30 - 100%", false);
    }

    void texts_read_in_the_direction_of_their_first_letter()
    {
        QFETCH(QString, text);
        QFETCH(bool, right_to_left);
        t_drawing drawing;
        QCOMPARE(drawing.canvas->reads_right_to_left(text.toStdString()), right_to_left);
        t_recording_canvas recording;
        // The core's tests draw on this canvas instead of the real one. If the two disagreed,
        // those tests would lay out messages differently from the program.
        QCOMPARE(recording.reads_right_to_left(text.toStdString()), right_to_left);
    }

    // At a device pixel ratio other than 1 an outline one pixel wide is round(ratio) device
    // pixels wide on every side, wherever the figure lies.
    void outlines_are_as_thick_on_every_side_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("figure"); // 0 rectangle, 1 rounded rectangle
        QTest::addColumn<int>("pen_width");
        QTest::addColumn<QRect>("given"); // left, top, right, bottom as x, y, x2, y2
        // The second box has odd and even coordinates mixed. At a ratio of 1.5 its left edge 11
        // falls at 16.5, between two device pixels, while the first box's 10 falls at 15 exactly.
        // The table has 4 x 2 x 2 x 2 = 32 rows.
        for (double ratio : {1.0, 1.5, 2.0, 2.5})
            for (int figure : {0, 1})
                for (int pen : {1, 2})
                    for (const QRect& r : {QRect(QPoint(10, 10), QPoint(50, 40)),
                                           QRect(QPoint(11, 13), QPoint(54, 38))})
                        QTest::newRow(qPrintable(QString("ratio %1, %2, pen %3, at %4")
                                                     .arg(ratio)
                                                     .arg(figure ? "rounded" : "rectangle")
                                                     .arg(pen)
                                                     .arg(r.left())))
                            << ratio << figure << pen << r;
    }

    void outlines_are_as_thick_on_every_side()
    {
        QFETCH(double, ratio);
        QFETCH(int, figure);
        QFETCH(int, pen_width);
        QFETCH(QRect, given);
        t_drawing d(64, 52, dots_per_metre_96_dpi, ratio);
        d.canvas->set_pen_width(pen_width);
        d.canvas->set_brush_colour(cl_silver);
        const int l = given.left(), t = given.top(), r = given.right(), b = given.bottom();
        if (figure == 0)
            d.canvas->rectangle(l, t, r, b);
        else
            d.canvas->round_rect(l, t, r, b, 18, 18);
        const QImage& image = d.finish();
        const QRgb pen = rgb_of(cl_black);
        // The pen is rounded for one pixel first and then multiplied: a ratio of 1.5 gives 2, so a
        // pen of 2 is 4 device pixels wide. std::lround takes halves away from zero, so 2.5 gives
        // 3.
        const int wide = int(std::lround(ratio)) * pen_width;
        // Halfway along each side, well away from the rounded corners, so that one check serves
        // both figures.
        const int mid_x = int((l + r) / 2.0 * ratio), mid_y = int((t + b) / 2.0 * ratio);
        // The outline begins where the figure's edge lies on the device.
        const int outwards = pen_width / 2;
        // Edges are rounded to the nearest device pixel, halves upwards: l = 11 with a pen of 1 at
        // a ratio of 1.5 is 16.5 and becomes 17.
        const int left = int(std::floor((l - outwards) * ratio + 0.5));
        const int top = int(std::floor((t - outwards) * ratio + 0.5));
        // The 1 is taken off after scaling, since the right edge is left out in device pixels: r =
        // 54 at a ratio of 1.5 gives 81, so the last inked column is 80.
        const int right = int(std::floor((r + outwards) * ratio + 0.5)) - 1;
        const int bottom = int(std::floor((b + outwards) * ratio + 0.5)) - 1;
        QCOMPARE(image.pixel(left - 1, mid_y), white);
        // The run is counted inwards from the edge until the colour changes, so an outline that is
        // too thick fails as well as one too thin.
        QCOMPARE(run_length(image, left, mid_y, 1, 0, pen), wide);
        QCOMPARE(run_length(image, right, mid_y, -1, 0, pen), wide);
        QCOMPARE(run_length(image, mid_x, top, 0, 1, pen), wide);
        QCOMPARE(run_length(image, mid_x, bottom, 0, -1, pen), wide);
        QCOMPARE(image.pixel(right + 1, mid_y), white);
        // The first pixel after the outline already has the brush's colour, so no background shows
        // between the two.
        QCOMPARE(image.pixel(left + wide, mid_y), rgb_of(cl_silver));
    }

    // A 3D block (grey shadow from two wide outlines, face, silver strip, sunken bevel of two
    // polygons) shows at any device pixel ratio the same colours in the same order along every
    // row and column as at a ratio of 1: nothing comes apart, nothing thin is lost.
    void a_3d_block_keeps_its_parts_together_at_every_ratio_data()
    {
        QTest::addColumn<double>("ratio");
        // 1.25 and 1.5 put many edges between device pixels, where parts rounded separately could
        // come apart; 2 and 3 keep them on whole pixels.
        for (double ratio : {1.25, 1.5, 2.0, 3.0})
            QTest::newRow(qPrintable(QString("ratio %1").arg(ratio))) << ratio;
    }

    void a_3d_block_keeps_its_parts_together_at_every_ratio()
    {
        QFETCH(double, ratio);
        t_settings settings;
        settings.graphics_level = 2;
        settings.block_colour = cl_yellow;
        auto draw = [&](double r)
        {
            t_drawing d(140, 120, dots_per_metre_96_dpi, r);
            d.image.fill(qRgb(0, 128, 255)); // a background that no part of the block has
            t_block_drawer drawer(*d.canvas, settings, 140, 120);
            drawer.draw_block("", " ", false, 11, 13, 117, 95, false);
            // finish() gives a reference into d, which ends with this function, so the image is
            // copied out.
            QImage image = d.finish();
            return image;
        };
        const QImage at_1 = draw(1);
        const QImage scaled = draw(ratio);
        // Rows and columns clear of the rounded corners.
        for (int y = 23; y < 100; ++y)
            QVERIFY2(colour_runs(at_1, y, true) ==
                         colour_runs(scaled, int((y + 0.5) * ratio), true),
                     qPrintable(QString("row %1").arg(y)));
        // Column x is looked up at the middle of its device pixels: x = 21 at a ratio of 1.5 gives
        // 21.5 x 1.5 = 32.25, so 32. Taking the middle keeps away from the neighbouring column.
        for (int x = 21; x < 120; ++x)
            QVERIFY2(colour_runs(at_1, x, false) ==
                         colour_runs(scaled, int((x + 0.5) * ratio), false),
                     qPrintable(QString("column %1").arg(x)));
    }

    void crosshair_on_a_633_by_341_paint_box()
    {
        // The calendar's whole paint on a white background, with the blocks far off the
        // picture: all that is inked is the crosshair.
        t_drawing d(633, 341);
        // Whole-number halves: 633 / 2 is 316 and 341 / 2 is 170. The positions below are counted
        // from these.
        const int cx = 633 / 2, cy = 341 / 2;
        t_settings settings;
        // Without a picture and with white as its colour the background leaves no ink.
        settings.bitmapped_background = false;
        settings.background_colour = cl_white;
        settings.crosshair_colour = cl_black;
        qt_picture_loader pictures;
        const t_locale_info locale;
        // A fixed day, so that the paint does not depend on the date the test is run.
        const t_fixed_clock clock(encode_date(2031, 3, 20));
        const t_mess_list mess_list;
        t_block_mover mover(-100000, -100000, 100, 100, cx, cy);
        t_centre_components centre;
        t_paint_context context{*d.canvas, pictures, 633,       341,   635,    343,   settings,
                                locale,    clock,    mess_list, mover, centre, false, nullptr};
        paint_calendar(context);
        const QImage& image = d.finish();

        QCOMPARE(QPoint(cx, cy), QPoint(316, 170));
        // The left arm runs from cx - 90 to cx - 11, which is 80 pixels.
        for (int x = 226; x <= 305; ++x)
            QVERIFY2(inked(image, x, cy), qPrintable(QString::number(x)));
        // The right arm runs from cx + 10 to cx + 90, one pixel longer than the left one.
        for (int x = 326; x <= 406; ++x)
            QVERIFY2(inked(image, x, cy), qPrintable(QString::number(x)));
        // Up and down the arms have the same lengths as left and right: cy - 90 to cy - 11, then
        // cy + 10 to cy + 90.
        for (int y = 80; y <= 159; ++y)
            QVERIFY2(inked(image, cx, y), qPrintable(QString::number(y)));
        for (int y = 180; y <= 260; ++y)
            QVERIFY2(inked(image, cx, y), qPrintable(QString::number(y)));
        // The four pixels just beyond the arms must be blank, so an arm that is one pixel too long
        // fails.
        QVERIFY(!inked(image, 225, cy));
        QVERIFY(!inked(image, 407, cy));
        QVERIFY(!inked(image, cx, 79));
        QVERIFY(!inked(image, cx, 261));
        QVERIFY(inked(image, cx, cy));
        // The circle: from cx - 10 to cx + 9, hollow but for the centre pixel.
        QCOMPARE(ink_extent(image), QRect(QPoint(226, 80), QPoint(406, 260)));
        // The pixels next to the circle's outline, cx - 9 and cx + 8, are left untested here.
        for (int x = cx - 8; x <= cx + 7; ++x)
            QCOMPARE(inked(image, x, cy), x == cx);
        // The circle's outermost pixels, 306 and 325 across, touch the arms that end at 305 and
        // begin at 326.
        QVERIFY(inked(image, cx - 10, cy) && inked(image, cx + 9, cy));
        QVERIFY(inked(image, cx, cy - 10) && inked(image, cx, cy + 9));
        // Two opposite corners of the circle's box are blank, which a square of the same size
        // would not pass.
        QVERIFY(!inked(image, cx - 10, cy - 10) && !inked(image, cx + 9, cy + 9));
    }

    void pictures_load_by_extension_and_draw_at_their_top_left()
    {
        t_temp_folder folder;
        QImage tile = blank_image(5, 4);
        tile.fill(qRgb(10, 200, 30));
        // One pixel of another colour marks the top left corner, so a picture drawn upside down or
        // mirrored is found out.
        tile.setPixel(0, 0, qRgb(255, 0, 0));
        const QString bmp = QString::fromStdString(folder.file("tile.bmp"));
        // QImage picks the file format by the extension of the name.
        QVERIFY(tile.save(bmp));
        QVERIFY(tile.save(QString::fromStdString(folder.file("tile.png"))));
        // The extension promises a bitmap but the contents are none, so here the decoding has to
        // fail and not the opening.
        write_bytes(folder.file("broken.bmp"), "not a picture at all");

        qt_picture_loader loader;
        // A file that is missing and one that cannot be read both give a null picture, so callers
        // have to test for it.
        QVERIFY(loader.load(folder.file("missing.bmp")) == nullptr);
        QVERIFY(loader.load(folder.file("broken.bmp")) == nullptr);
        QVERIFY(loader.load(folder.file("tile.png")) != nullptr);
        const auto picture = loader.load(bmp.toStdString());
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->width(), 5);
        QCOMPARE(picture->height(), 4);

        t_drawing d(20, 20);
        d.canvas->draw(7, 9, *picture);
        // INT_MAX plus the picture's width does not fit in an int, so the position has to be dealt
        // with before any such sum.
        d.canvas->draw(INT_MAX, INT_MAX, *picture); // far away: nothing
        const QImage& image = d.finish();
        QCOMPARE(ink_extent(image), QRect(7, 9, 5, 4));
        QCOMPARE(image.pixel(7, 9), qRgb(255, 0, 0));
        // The opposite corner: 7 + 5 - 1 = 11 and 9 + 4 - 1 = 12.
        QCOMPARE(image.pixel(11, 12), qRgb(10, 200, 30));
    }

    void coordinates_far_outside_the_image_draw_only_what_shows()
    {
        t_drawing d(40, 30);
        d.canvas->set_brush_colour(cl_yellow);
        // The width of 4,000,000,000 is beyond the range of int, so it cannot be worked out as
        // right - left in that type.
        d.canvas->rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
        d.canvas->set_brush_colour(cl_blue);
        // Drawn after the yellow rectangle and before the polygon. The order of the figures
        // decides which colour is left at the points tested below.
        d.canvas->round_rect(INT_MIN, 10, INT_MAX, 20, 18, 18);
        d.canvas->set_brush_colour(cl_red);
        // Near the image the sides of this triangle rise at nearly 45 degrees from the tip at (20,
        // 25). In row 0 it spans about -5 to 45, the whole width; in row 24 just about 19 to 21.
        d.canvas->polygon({{-1000000000, -1000000000}, {1000000000, -1000000000}, {20, 25}});
        // Row 28 lies below the triangle's tip and the blue figure, so the line crosses plain
        // yellow.
        d.canvas->move_to(INT_MIN, 28);
        d.canvas->line_to(INT_MAX, 28);
        d.canvas->set_font_size(9);
        // The last text call covers the whole image, and with a solid brush it would paint over
        // everything drawn so far.
        d.canvas->set_brush_style(t_brush_style::clear);
        // The text begins 5 below INT_MAX, so adding its width would overflow an int.
        d.canvas->text_out(INT_MAX - 5, 0, "far away");
        d.canvas->text_out(INT_MIN, 0, "far away");
        d.canvas->text_rect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, 0, "far");
        const QImage& image = d.finish();
        // At (0, 0) the red polygon covers the yellow rectangle; the points tested next lie to the
        // left of its sloping side, where the earlier figures still show.
        QCOMPARE(image.pixel(0, 0), rgb_of(cl_red));     // inside the polygon
        QCOMPARE(image.pixel(0, 24), rgb_of(cl_yellow)); // the rectangle's inside
        QCOMPARE(image.pixel(2, 15), rgb_of(cl_blue));   // the rounded rectangle's inside
        QCOMPARE(image.pixel(2, 10), rgb_of(cl_black));  // its outline
        QCOMPARE(image.pixel(5, 28), rgb_of(cl_black));  // the line
        // The last pixel of the image is still yellow: the rectangle's outline lies far outside,
        // and none of the far texts has left anything here.
        QCOMPARE(image.pixel(39, 29), rgb_of(cl_yellow));
    }
};

// Fonts and their metrics need a GUI application object, which this macro creates before the tests
// run.
QTEST_MAIN(qt_painter_canvas_test)
#include "qt_painter_canvas_test.moc"
