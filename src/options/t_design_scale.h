// Turns a form's design pixels into pixels at the font the form is shown with. A form drawn
// with a font design_font_pixels high on a screen of design_dpi pixels per inch keeps its
// proportions when the desktop's font is larger, and never becomes smaller than its design
// sizes scaled to the screen's resolution. The design sizes become minimums for the form's
// layouts; the components' own font metrics decide beyond them. Also the fonts of single
// components, which follow the form's font in the proportion the design gave them.
#pragma once

#include <QFont>
#include <QFontInfo>
#include <QSize>
#include <QWidget>
#include <QtMath>

#include <algorithm>

class t_design_scale
{
public:
    t_design_scale(const QWidget& form, int design_dpi, int design_font_pixels)
        : form_font(form.font()), design_font_pixels(design_font_pixels),
          factor(
              std::max(form.logicalDpiY() / static_cast<double>(design_dpi),
                       QFontInfo(form_font).pixelSize() / static_cast<double>(design_font_pixels)))
    {
    }

    int operator()(int design_pixels) const { return qRound(design_pixels * factor); }
    QSize operator()(int design_width, int design_height) const
    {
        return {(*this)(design_width), (*this)(design_height)};
    }

    // The distance between two design coordinates. Parts laid end to end by their edges add up
    // to exactly the scaled whole, whatever the rounding.
    int span(int from, int to) const { return (*this)(to) - (*this)(from); }

    // The form's font, resized to what design_pixels was beside the form's design font.
    QFont font(int design_pixels) const
    {
        QFont font = form_font;
        const double ratio = design_pixels / static_cast<double>(design_font_pixels);
        if (form_font.pointSizeF() > 0)
            font.setPointSizeF(form_font.pointSizeF() * ratio);
        else
            font.setPixelSize(std::max(1, qRound(form_font.pixelSize() * ratio)));
        return font;
    }
    QFont font(const char* family, int design_pixels) const
    {
        QFont font = this->font(design_pixels);
        font.setFamilies({QString::fromLatin1(family)});
        return font;
    }

private:
    QFont form_font;
    int design_font_pixels;
    double factor;
};
