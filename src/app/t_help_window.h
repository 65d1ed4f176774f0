// The help window: the program's HTML help document in a browser window, shown at its
// contents or at one of its sections, in the desktop's colours: the document names none, and
// it is read again when the palette changes, as the links take their colour when it is read.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

class t_help_window : public QWidget
{
    Q_OBJECT

public:
    explicit t_help_window(QString help_file, QWidget* parent = nullptr);

    // Reads the document afresh; false, and the window left as it was, when it cannot be read.
    bool load();
    // Scrolls to the section named anchor, or to the top for "".
    void show_anchor(const QString& anchor);

    QTextBrowser* browser() const { return text_browser; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString help_file;
    QByteArray html; // the document as last read; empty before
    QTextBrowser* text_browser = nullptr;
};
