// Qt picture loader: the bytes come through the program's own file access, and Qt only
// decodes them.
#include "platform/qt_picture_loader.h"

#include "platform/file_access.h"
#include "platform/qt_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

// Turns a file name into a decoded picture. load passes the work to read_picture and drops the
// reason for a failure, while read_picture first brings the whole file into memory and then lets
// Qt decode from there.
std::unique_ptr<t_picture> qt_picture_loader::load(const std::string& file_name)
{
    std::string problem;
    return read_picture(file_name, problem);
}

std::unique_ptr<t_picture> qt_picture_loader::read_picture(const std::string& file_name,
                                                           std::string& problem)
{
    std::string bytes;
    problem = read_regular_file(file_name, bytes);
    if (!problem.empty())
        return nullptr;
    // No copy is made here, so bytes must stay alive and unchanged while data, buffer and reader
    // use it.
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Only the part after the last dot counts: "Back.PNG" gives "png".
    const QByteArray format =
        QFileInfo(QString::fromStdString(file_name)).suffix().toLower().toLatin1();
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull())
    {
        problem = reader.errorString().toStdString();
        return nullptr;
    }
    return std::make_unique<qt_picture>(std::move(image));
}
