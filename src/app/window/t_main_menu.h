// The main window's menu bar: the File, Level, Options and Help menus with every item's name,
// caption, shortcut and tag, each item connected to its command on the window.
#pragma once

#include <QString>

class QAction;
class QKeySequence;
class QMenu;
class TMainForm;

class t_main_menu
{
public:
    // Builds the menus into form's menu bar and fills the form's item members.
    static void create(TMainForm& form);

private:
    explicit t_main_menu(TMainForm& form) : form_(form) {}

    void create_file_menu();
    void create_level_menu();
    void create_options_menu();
    void create_fonts_menu(QMenu* options_menu);
    void create_colours_menu(QMenu* options_menu);
    void create_help_menu();
    QMenu* add_menu(QMenu* parent, const char* name, const QString& caption);
    QAction* add_item(QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& shortcut, void (TMainForm::*handler)());

    TMainForm& form_;
};
