// The about box: the program's name, version, maker lines and icon, closed with OK.
#pragma once

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

private:
    void create_main_group();
    void create_button_and_icon();

    QGroupBox* MainGroupBox = nullptr;
    QLabel* ProductLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QFrame* RightsBevel = nullptr;
    QLabel* RightsLabel = nullptr;
    QLabel* AddressLabel = nullptr;
    QLabel* EmailLabel = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QFrame* IconBevel = nullptr;
    QLabel* AboutIcon = nullptr;
};
