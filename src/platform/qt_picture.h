// A picture loaded by the Qt picture loader and drawn by the Qt painter canvas.
#pragma once

#include "platform/t_canvas.h"

#include <QImage>

#include <utility>

class qt_picture : public t_picture
{
public:
    explicit qt_picture(QImage image) : image_(std::move(image)) {}

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};
