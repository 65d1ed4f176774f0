// The help window: a text browser on the help document in the user's language, its links kept
// inside the document.
#include "app/desktop/t_help_window.h"

#include "app/desktop/program_icon.h"
#include "app/desktop/secondary_windows.h"
#include "platform/t_program_files.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace
{
constexpr int initial_width = 680;
constexpr int initial_height = 600;
} // namespace

t_help_window::t_help_window(QString help_file, QWidget* parent)
    : QWidget(parent, Qt::Window), help_file(std::move(help_file))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Horavex Help"));
    setWindowIcon(program_icon());
    text_browser = new QTextBrowser(this);
    text_browser->setObjectName(QStringLiteral("HelpBrowser"));
    text_browser->setOpenExternalLinks(false);
    text_browser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_browser);
    close_on_escape_and_ctrl_w(*this);
    resize(initial_width, initial_height);
}

QString t_help_window::document_file() const
{
    std::vector<std::string> languages;
    for (const QString& language : QLocale().uiLanguages())
        languages.push_back(language.toStdString());
    return QFile::decodeName(QByteArray::fromStdString(
        help_file_for_languages(QFile::encodeName(help_file).toStdString(), languages)));
}

bool t_help_window::load()
{
    const QString document = document_file();
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    html = std::move(text);
    const QUrl base = QUrl::fromLocalFile(QFileInfo(document).absoluteFilePath());
    text_browser->document()->setBaseUrl(base);
    text_browser->setHtml(QString::fromUtf8(html));
    return true;
}

void t_help_window::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || html.isEmpty())
        return;
    // The text takes the new palette as it is drawn; the links' colour is set when the
    // document is read, so it is read again, from what was read last, at the same place.
    QScrollBar* bar = text_browser->verticalScrollBar();
    const int value = bar->value();
    text_browser->setHtml(QString::fromUtf8(html));
    bar->setValue(value);
}

void t_help_window::show_anchor(const QString& anchor)
{
    if (anchor.isEmpty())
        text_browser->verticalScrollBar()->setValue(0);
    else
        text_browser->scrollToAnchor(anchor);
}
