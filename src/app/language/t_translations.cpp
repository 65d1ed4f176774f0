// Loading the .qm files: Qt's from its translations folder, ours from the program's files.
#include "app/language/t_translations.h"

#include "platform/translatable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void install_translations(QCoreApplication& app, const std::string& translations_dir)
{
    const QLocale locale;
    const auto install = [&](const QString& name, const QString& dir)
    {
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, name, "_", dir))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    install("qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install("horavex", QString::fromStdString(translations_dir));
    // The Qt-free core looks its texts up through the same translators.
    install_translator([](const char* context, const char* text)
                       { return QCoreApplication::translate(context, text).toStdString(); });
}
