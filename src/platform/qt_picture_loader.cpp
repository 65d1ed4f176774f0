// Qt picture loader: see the header.
#include "platform/qt_picture_loader.h"

#include "platform/qt_picture.h"

#include <QImageReader>
#include <QString>

std::unique_ptr<t_picture> qt_picture_loader::load(const std::string& file_name)
{
    QImageReader reader(QString::fromStdString(file_name));
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_unique<qt_picture>(std::move(image));
}
