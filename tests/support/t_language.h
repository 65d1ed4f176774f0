// A language for the Qt tests: the locale set as Qt's default and the program's and Qt's own
// translations installed for it, as the program installs them at start-up, for the life of
// the object; the locale and the translations before are back once it is gone.
#pragma once

#include "app/language/t_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

// The folder of the compiled translations in the build folder, with a closing '/'.
inline QString translations_dir()
{
    return QString::fromLocal8Bit(qgetenv("HORAVEX_BUILD_DIR")) + QStringLiteral("/translations/");
}

// An empty name sets no locale and installs none. The locale is set as Qt's default, so
// nothing depends on the locales the system has.
class t_language
{
public:
    explicit t_language(const QString& locale_name) : saved_(QLocale())
    {
        if (locale_name.isEmpty())
            return;
        QLocale::setDefault(QLocale(locale_name));
        install_translations(*QCoreApplication::instance(), translations_dir().toStdString());
    }
    ~t_language()
    {
        // A translator leaves the application as it goes.
        const auto translators =
            QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        qDeleteAll(translators);
        QLocale::setDefault(saved_);
    }
    t_language(const t_language&) = delete;
    t_language& operator=(const t_language&) = delete;

private:
    QLocale saved_;
};
