// The Graphics dialog: the bitmapped background with its picture file and the graphics level.
// It edits a t_graphics_options and writes it back only when the user confirms with OK. It is
// built from layouts in the desktop's font; its design sizes are the least it takes.
#pragma once

#include "platform/t_dialogs.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpacerItem;
class QVBoxLayout;

class TGraphicsForm : public QDialog
{
    Q_OBJECT

public:
    TGraphicsForm(t_graphics_options& options, t_dialogs& dialogs, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void create_background_group();
    void create_graphics_group();
    void create_buttons();
    void create_layout();
    // The design's sizes at the dialog's present font; again whenever that font changes.
    void apply_design_sizes();

    // Only the checked radio button takes Tab's focus (the first when none is).
    void only_the_checked_radio_tabbed();

    void FormShow();
    void BackgroundCheckBoxClick();
    void BackgroundButtonClick();
    void OKBitBtnClick();

    t_graphics_options& options_;
    t_dialogs& dialogs_;

    QGroupBox* BackgroundGroupBox = nullptr;
    QCheckBox* BackgroundCheckBox = nullptr;
    QPushButton* BackgroundButton = nullptr;
    QLabel* BackgroundLabel = nullptr;
    QGroupBox* GraphicsGroupBox = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* MinRadioButton = nullptr;
    QRadioButton* TwoDRadioButton = nullptr;
    QRadioButton* ThreeDRadioButton = nullptr;
    QDialogButtonBox* ButtonBox = nullptr;
    QPushButton* OKBitBtn = nullptr; // the button box's own
    QPushButton* BitBtn2 = nullptr;

    QVBoxLayout* form_column = nullptr;
    QVBoxLayout* radio_column = nullptr;
    QSpacerItem* group_gap = nullptr;
    QSpacerItem* button_gap = nullptr;
};
