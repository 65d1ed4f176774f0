// The about box: the program's name, version, maker line, licence notice and icon, closed
// with OK. It is
// built from layouts in the desktop's font; its design sizes are the least it takes.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QEvent;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void create_main_group();
    void create_button_and_icon();
    void create_layout();
    // The design's sizes and the captions' fonts at the box's present font; again whenever
    // that font changes.
    void apply_design_sizes();

    QGroupBox* MainGroupBox = nullptr;
    QLabel* ProductLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QFrame* RightsBevel = nullptr;
    QLabel* RightsLabel = nullptr;
    QLabel* AddressLabel = nullptr;
    QLabel* EmailLabel = nullptr;
    QDialogButtonBox* ButtonBox = nullptr;
    QPushButton* OKBitBtn = nullptr; // the button box's own
    QFrame* IconBevel = nullptr;
    QLabel* AboutIcon = nullptr;

    QVBoxLayout* form_column = nullptr;
    QVBoxLayout* group_column = nullptr;
    QVBoxLayout* rights_frame = nullptr;
    QHBoxLayout* button_row = nullptr;
    QSpacerItem* version_gap = nullptr;
    QSpacerItem* address_gap = nullptr;
    QSpacerItem* email_gap = nullptr;
    QSpacerItem* row_gap = nullptr;
};
