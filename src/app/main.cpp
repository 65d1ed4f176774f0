// Program entry: the application object, the locale and file locations, the main window and
// the event loop.
#include "app/TMainForm.h"
#include "app/t_program_icon.h"
#include "platform/qt_locale.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("horavex");
    QApplication::setApplicationDisplayName("Horavex");
    QApplication::setWindowIcon(program_icon());

    const t_system_clock clock;
    const auto user_data_dir =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    t_main_form_services services{
        clock,
        locate_program_files(QCoreApplication::applicationDirPath().toStdString(), user_data_dir),
        read_locale_info()};
    TMainForm MainForm(services);
    MainForm.show();
    return app.exec();
}
