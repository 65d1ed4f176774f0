// The log window: the file read whole on every change; the log is one short line per entry.
#include "app/desktop/t_log_window.h"

#include "app/desktop/program_icon.h"
#include "app/desktop/secondary_windows.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
constexpr int initial_width = 640;
constexpr int initial_height = 420;
} // namespace

t_log_window::t_log_window(QString log_file, QWidget* parent)
    : QWidget(parent, Qt::Window), log_file(std::move(log_file))
{
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(tr("Horavex Log"));
    setWindowIcon(program_icon());
    LogText = new QPlainTextEdit(this);
    LogText->setObjectName(QStringLiteral("LogText"));
    LogText->setReadOnly(true);
    LogText->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LogText);
    layout->addWidget(ButtonBox);
    close_on_escape_and_ctrl_w(*this);
    resize(initial_width, initial_height);
    QScrollBar* bar = LogText->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { follow_end = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this,
            [this, bar](int, int maximum)
            {
                if (follow_end)
                    bar->setValue(maximum);
            });
    watcher = new QFileSystemWatcher(this);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &t_log_window::refresh);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &t_log_window::refresh);
}

bool t_log_window::load()
{
    const std::optional<QString> text = read_log();
    if (!text)
        return false;
    LogText->setPlainText(*text);
    follow_end = true;
    LogText->verticalScrollBar()->setValue(LogText->verticalScrollBar()->maximum());
    watch();
    return true;
}

std::optional<QString> t_log_window::read_log() const
{
    QFile file(log_file);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void t_log_window::refresh()
{
    const std::optional<QString> text = read_log();
    if (!text)
        return; // gone for now: the folder's watch finds it when it is written again
    watch();
    const QString shown = LogText->toPlainText();
    if (*text == shown)
        return;
    // New entries are added below what is shown, and the scroll bar's watch keeps the end in
    // view or the reader where they were; a log that changed otherwise is shown afresh.
    if (!shown.isEmpty() && text->startsWith(shown + QLatin1Char('\n')))
        LogText->appendPlainText(text->mid(shown.size() + 1));
    else
        load();
}

void t_log_window::watch()
{
    if (!watcher->files().contains(log_file))
        watcher->addPath(log_file);
    const QString folder = QFileInfo(log_file).absolutePath();
    if (!watcher->directories().contains(folder))
        watcher->addPath(folder);
}
