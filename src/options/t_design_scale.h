// Places a dialog's components by their design pixels: a form laid out at one resolution is
// scaled to the logical resolution of the screen it is shown on. Also the forms' font.
#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <QtMath>

// The forms' "MS Sans Serif" at a pixel height. Where that face is missing, a face of the same
// proportions stands in, so the captions fit the design sizes.
inline QFont form_font(int pixel_height)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPixelSize(pixel_height);
    return font;
}

class t_design_scale
{
public:
    t_design_scale(const QWidget& widget, int design_dpi)
        : factor(widget.logicalDpiY() / static_cast<double>(design_dpi))
    {
    }

    int operator()(int design_pixels) const { return qRound(design_pixels * factor); }

    void place(QWidget& widget, int left, int top, int width, int height) const
    {
        widget.setGeometry((*this)(left), (*this)(top), (*this)(width), (*this)(height));
    }

    // For components that take their own size from their caption.
    void move(QWidget& widget, int left, int top) const
    {
        widget.move((*this)(left), (*this)(top));
        widget.adjustSize();
    }

private:
    double factor;
};
