// The main window's menu bar: see the header.
#include "app/window/t_main_menu.h"

#include "app/window/TMainForm.h"

#include <QCoreApplication>
#include <QMenuBar>

// Builds the menu bar through a short-lived t_main_menu that holds only a reference to the form.
// The four builders run in the order the menus stand in the bar, and each makes its entries
// through add_menu and add_item, then stores the resulting actions in the form's members for later
// use. Qt's parent objects own the menus and actions, and the connections lead to the form, so
// nothing may refer to the builder once create returns. A second call on the same form would
// append another set of menus and overwrite the stored pointers.
void t_main_menu::create(TMainForm& form)
{
    t_main_menu menu(form);
    menu.create_file_menu();
    menu.create_level_menu();
    menu.create_options_menu();
    menu.create_help_menu();
}

QMenu* t_main_menu::add_menu(QMenu* parent, const char* name, const QString& caption)
{
    // A null parent puts the menu in the form's menu bar; otherwise it becomes a submenu at the
    // current end of parent.
    auto* menu = parent ? parent->addMenu(caption) : form_.menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// Makes one action at the end of menu. An empty shortcut leaves the item without a key, and a null
// handler leaves it unconnected, so that the caller can connect it in its own way.
QAction* t_main_menu::add_item(QMenu* menu, const char* name, const QString& caption,
                               const QKeySequence& shortcut, void (TMainForm::*handler)())
{
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // The key works while the form's window is active, whichever menu holds the item. The menus
    // therefore share one set of keys, and a sequence given to two items would be ambiguous.
    item->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        QObject::connect(item, &QAction::triggered, &form_, handler);
    return item;
}

void t_main_menu::create_file_menu()
{
    auto* menu = add_menu(nullptr, "FileMenu", TMainForm::tr("&File"));
    form_.ExportItm = add_item(menu, "ExportItm", TMainForm::tr("&Export to iCalendar..."), {},
                               &TMainForm::ExportItmClick);
    form_.ImportItm = add_item(menu, "ImportItm", TMainForm::tr("&Import iCalendar..."), {},
                               &TMainForm::ImportItmClick);
    form_.ViewItm = add_item(menu, "ViewItm", TMainForm::tr("View &Log..."), QKeySequence("Ctrl+L"),
                             &TMainForm::ViewItmClick);
    // The mnemonic is x because Export already has E in this menu.
    form_.ExitItm = add_item(menu, "ExitItm", TMainForm::tr("E&xit"), QKeySequence("Ctrl+X"),
                             &TMainForm::ExitItmClick);
}

// The five level items carry their level as the tag that LevelItmClick receives.
void t_main_menu::create_level_menu()
{
    struct level_item
    {
        const char* name;
        QString caption;
        QKeySequence shortcut;
        // Address of the form's member, so that the loop below can store the new action there.
        QAction** item;
    };
    // The row order is the level number: Year gets tag 0, Month 1, Day 2, Hour 3 and Qtr. Hour 4,
    // the same numbering as key_level. Moving a row changes the level its item asks for.
    const level_item items[] = {
        {"YrItm", TMainForm::tr("&Year"), QKeySequence("Ctrl+Y"), &form_.YrItm},
        {"MthhItm", TMainForm::tr("&Month"), QKeySequence("Ctrl+M"), &form_.MthhItm},
        {"DayItm", TMainForm::tr("&Day"), QKeySequence("Ctrl+D"), &form_.DayItm},
        {"HrItm", TMainForm::tr("&Hour"), QKeySequence("Ctrl+H"), &form_.HrItm},
        {"QtrhrItm", TMainForm::tr("&Qtr. Hour"), QKeySequence("Ctrl+Q"), &form_.QtrhrItm},
    };
    auto* menu = add_menu(nullptr, "Level1", TMainForm::tr("&Level"));
    unsigned tag = 0;
    for (const auto& i : items)
    {
        *i.item = add_item(menu, i.name, i.caption, i.shortcut, nullptr);
        (*i.item)->setData(tag);
        // The lambda outlives this builder, so it captures a pointer to the form; using form_
        // inside it would capture a this that is gone after create. The tag is captured by value
        // because the loop goes on counting.
        TMainForm* f = &form_;
        QObject::connect(*i.item, &QAction::triggered, f, [f, tag] { f->LevelItmClick(tag); });
        ++tag;
    }
    // Today and Find are connected by the jobs that carry them out: the calendar's steering
    // and the find panel's dock.
    menu->addSeparator();
    form_.TodayItm = add_item(menu, "TodayItm", TMainForm::tr("&Today"),
                              QKeySequence(Qt::CTRL | Qt::Key_Home), nullptr);
    form_.FindItm = add_item(menu, "FindItm", TMainForm::tr("&Find..."),
                             QKeySequence(Qt::CTRL | Qt::Key_F), nullptr);
}

void t_main_menu::create_options_menu()
{
    auto* menu = add_menu(nullptr, "OptionsMenu", TMainForm::tr("&Options"));
    form_.HintItm = add_item(menu, "HintItm", TMainForm::tr("&Hints"), {}, nullptr);
    form_.HintItm->setCheckable(true);
    // Qt flips the check mark before it emits triggered, so the handler finds the new state.
    // Setting the mark from code with setChecked does not emit triggered, so restoring a saved
    // state does not run HintItmClick.
    QObject::connect(form_.HintItm, &QAction::triggered, &form_, &TMainForm::HintItmClick);
    form_.RemindersItm = add_item(menu, "RemindersItm", TMainForm::tr("&Reminders"), {},
                                  &TMainForm::RemindersItmClick);
    form_.RemindersItm->setCheckable(true);
    // Reminders start switched on. The handler is already connected, but setChecked emits toggled
    // and not triggered, so RemindersItmClick does not run here.
    form_.RemindersItm->setChecked(true);
    // Entries are appended as they are made, so these two calls place the submenus between
    // Reminders and Graphics.
    create_fonts_menu(menu);
    create_colours_menu(menu);
    form_.GraphicsLevelItm = add_item(menu, "GraphicsLevelItm", TMainForm::tr("&Graphics..."),
                                      QKeySequence("Ctrl+G"), &TMainForm::GraphicsLevelItmClick);
    form_.SyncItm =
        add_item(menu, "SyncItm", TMainForm::tr("&Sync..."), {}, &TMainForm::SyncItmClick);
    form_.ExpiryDays = add_item(menu, "ExpiryDays", TMainForm::tr("&Expiry Days..."),
                                QKeySequence("Ctrl+E"), &TMainForm::ExpiryDaysClick);
}

// options_menu must not be null, or add_menu would put the fonts menu in the menu bar itself.
void t_main_menu::create_fonts_menu(QMenu* options_menu)
{
    auto* menu = add_menu(options_menu, "SetFontsItm", TMainForm::tr("Set &Fonts..."));
    form_.TitlesFontItm =
        add_item(menu, "TitlesFontItm", TMainForm::tr("&Titles (Font and Color only)..."),
                 QKeySequence("Ctrl+T"), &TMainForm::TitlesFontItmClick);
    // Ctrl+M belongs to the Month level, so this item shows no shortcut: one shown here would
    // promise the messages font and give the Month level.
    form_.MessagesFontItm = add_item(menu, "MessagesFontItm", TMainForm::tr("&Messages..."), {},
                                     &TMainForm::MessagesFontItmClick);
}

void t_main_menu::create_colours_menu(QMenu* options_menu)
{
    auto* menu = add_menu(options_menu, "SetColrsItm", TMainForm::tr("Set &Colors..."));
    form_.BlocksItm = add_item(menu, "BlocksItm", TMainForm::tr("&Blocks..."),
                               QKeySequence("Ctrl+B"), &TMainForm::BlocksItmClick);
    form_.CrossHairItm = add_item(menu, "CrossHairItm", TMainForm::tr("&Crosshair..."),
                                  QKeySequence("Ctrl+C"), &TMainForm::CrossHairItmClick);
    // B is taken by Blocks, both as mnemonic in this submenu and as Ctrl+B, so this item uses K
    // for both.
    form_.BackgroundItm = add_item(menu, "BackgroundItm", TMainForm::tr("Bac&kground..."),
                                   QKeySequence("Ctrl+K"), &TMainForm::BackgroundItmClick);
}

void t_main_menu::create_help_menu()
{
    auto* menu = add_menu(nullptr, "HelpMenu", TMainForm::tr("&Help"));
    form_.TutorialItm = add_item(menu, "TutorialItm", TMainForm::tr("&Tutorial..."), {},
                                 &TMainForm::TutorialItmClick);
    form_.IndexItm = add_item(menu, "IndexItm", TMainForm::tr("&Index..."),
                              QKeySequence(Qt::Key_F1), &TMainForm::IndexItmClick);
    form_.AboutItm = add_item(menu, "AboutItm", TMainForm::tr("&About..."), QKeySequence("Ctrl+A"),
                              &TMainForm::AboutItmClick);
}
