// The help window: the program's HTML help document in a browser window, in the user's
// language where the document has a translation into it, shown at its contents or at one of
// its sections, in the desktop's colours: the document names none, and it is read again when
// the palette changes, as the links take their colour when it is read. Esc and Ctrl+W close it.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

class t_help_window : public QWidget
{
    Q_OBJECT

public:
    // help_file: the English document; its translations stand beside it (see
    // help_file_for_languages).
    explicit t_help_window(QString help_file, QWidget* parent = nullptr);

    // Reads the document afresh, the translation for the first of the locale's languages that
    // has one, else the English one; false, and the window left as it was, when it cannot be
    // read.
    bool load();
    // Scrolls to the section named anchor, or to the top for "".
    void show_anchor(const QString& anchor);

    QTextBrowser* browser() const { return text_browser; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString document_file() const;

    QString help_file;
    QByteArray html; // the document as last read; empty before
    QTextBrowser* text_browser = nullptr;
};
