// The font dialog of the two font commands: a face list, a colour button and a preview, and
// for the messages font also a size from 5 to 18 points and the bold, italic, underline and
// strike-out styles. The titles font offers face and colour only. The dialog is laid out in
// the desktop's font.
#pragma once

#include "platform/t_dialogs.h"

#include <QDialog>

class QCheckBox;
class QEvent;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

inline constexpr int min_font_size = 5;
inline constexpr int max_font_size = 18;

class t_font_dialog : public QDialog
{
    Q_OBJECT

public:
    t_font_dialog(const t_font_choice& initial, t_font_dialog_kind kind, QWidget* parent = nullptr);

    // The font as the dialog now shows it; size and style are the initial ones for titles.
    t_font_choice choice() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply_font_sizes();
    void create_face_row(QFormLayout& form);
    void create_size_and_style(QFormLayout& form);
    void choose_colour();
    void show_colour();
    void update_preview();

    t_font_choice initial_;
    t_font_dialog_kind kind_;
    t_colour colour_;

    QFontComboBox* FaceComboBox = nullptr;
    QPushButton* ColourButton = nullptr;
    QSpinBox* SizeSpinBox = nullptr;
    QCheckBox* BoldCheckBox = nullptr;
    QCheckBox* ItalicCheckBox = nullptr;
    QCheckBox* UnderlineCheckBox = nullptr;
    QCheckBox* StrikeOutCheckBox = nullptr;
    QLabel* PreviewLabel = nullptr;
};
