// The Qt dialogs behind t_dialogs.
#include "app/desktop/qt_dialogs.h"

#include "app/desktop/TAboutForm.h"
#include "options/TGraphicsForm.h"
#include "options/colour_conversion.h"
#include "options/t_font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

// Runs each dialog modally and hands the result back in the program's own types, with an empty
// optional when the user cancels a choice. Each dialog takes its parent from owner(), so one
// opened from another belongs to that one. The captions, prompts and messages passed in are looked
// up in the t_dialogs translation context, while the text to edit and the file names pass through
// untranslated.
QString qt_file_filter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Parts pair up as label and pattern: "Text|*.txt|All|*" becomes "Text (*.txt);;All (*)". A
    // last part without a partner is dropped, and an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return entries.join(QStringLiteral(";;"));
}

qt_dialogs::qt_dialogs(QWidget* parent) : parent_(parent) {}

QWidget* qt_dialogs::owner() const
{
    // Asked anew for each dialog, since a modal form may be open by then; a dialog parented to the
    // main window instead could land beneath that form.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent_;
}

std::optional<t_colour> qt_dialogs::choose_colour(t_colour initial, bool /*solid_only*/,
                                                  const std::string& caption)
{
    QColorDialog dialog(to_qcolor(initial), owner());
    dialog.setWindowTitle(QCoreApplication::translate("t_dialogs", caption.c_str()));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return from_qcolor(dialog.selectedColor());
}

std::optional<t_font_choice> qt_dialogs::choose_font(const t_font_choice& initial,
                                                     t_font_dialog_kind kind)
{
    t_font_dialog dialog(initial, kind, owner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<std::string> qt_dialogs::open_file(const std::string& filter)
{
    const QString file =
        QFileDialog::getOpenFileName(owner(), QString(), QString(), qt_file_filter(filter));
    // An empty name is how Qt reports a cancelled dialog.
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> qt_dialogs::save_file_name(const std::string& filter,
                                                      const std::string& suggested_name)
{
    const QString suggested = QString::fromStdString(suggested_name);
    QFileDialog dialog(owner(), QString(), suggested, qt_file_filter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which saving needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A suggested "notes.txt" makes "txt" the suffix added to a name typed without one; a
    // suggestion without a suffix adds nothing.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> qt_dialogs::input_box(const std::string& caption,
                                                 const std::string& prompt, const std::string& text)
{
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QCoreApplication::translate("t_dialogs", caption.c_str()));
    dialog.setLabelText(QCoreApplication::translate("t_dialogs", prompt.c_str()));
    dialog.setTextValue(QString::fromStdString(text));
    // Accepting an empty field returns an empty string, which callers can tell from the empty
    // optional of a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

void qt_dialogs::message_box(const std::string& text, t_message_kind kind)
{
    // A plain message has no icon; an error carries the critical one.
    QMessageBox box(kind == t_message_kind::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(),
                    QCoreApplication::translate("t_dialogs", text.c_str()), QMessageBox::Ok,
                    owner());
    // Keeps Qt from guessing the format, so text that looks like HTML is shown literally.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool qt_dialogs::question(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QCoreApplication::translate("t_dialogs", text.c_str()),
                    QMessageBox::Yes | QMessageBox::No, owner());
    // Enter pressed at once answers No, and so does closing the box with Esc.
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

bool qt_dialogs::graphics_form(t_graphics_options& options)
{
    // The form gets this object for dialogs of its own, which owner() then places over it.
    TGraphicsForm form(options, *this, owner());
    return form.exec() == QDialog::Accepted;
}

void qt_dialogs::about_form()
{
    TAboutForm form(owner());
    form.exec();
}
