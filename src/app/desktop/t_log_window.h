// The log window: the program's own read-only view of the log file, for a desktop that has no
// viewer for it. It shows the whole file in a fixed-pitch font and follows the file as
// entries are added; its Close button, Esc and Ctrl+W close it.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QDialogButtonBox;
class QFileSystemWatcher;
class QPlainTextEdit;

class t_log_window : public QWidget
{
    Q_OBJECT

public:
    explicit t_log_window(QString log_file, QWidget* parent = nullptr);

    // Reads the file afresh and shows its end; false, and the text left as it was, when the
    // file cannot be read.
    bool load();

    const QString& file_name() const { return log_file; }
    // The text of the log, as shown.
    QPlainTextEdit* text() const { return LogText; }

private:
    // The file's text without its line ends' CRs and without the last line end; nothing when
    // it cannot be read.
    std::optional<QString> read_log() const;
    // The file changed or was made again: shows the new text, staying at the end when the
    // end was in view and where the reader was otherwise.
    void refresh();
    // Watches the file, and its folder so that a file removed and written again is found.
    void watch();

    QString log_file;
    QPlainTextEdit* LogText = nullptr;
    QDialogButtonBox* ButtonBox = nullptr;
    QFileSystemWatcher* watcher = nullptr;
    // The end is in view and stays there when lines are added or the window changes size.
    bool follow_end = true;
};
