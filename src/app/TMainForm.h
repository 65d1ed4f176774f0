// The one main window: the calendar panel with its paint box, the message edit line and the
// date/time status panel, the menu, and the order in which the long-lived objects are made
// at start-up and released at shut-down. Its handlers turn Qt events into calls of the
// navigation, message and rendering code and apply their results to the widgets.
#pragma once

#include "messages/t_mess_list.h"
#include "navigation/t_block_mover.h"
#include "navigation/t_centre_components.h"
#include "platform/t_clock.h"
#include "platform/t_desktop.h"
#include "platform/t_dialogs.h"
#include "platform/t_locale_info.h"
#include "platform/t_program_files.h"
#include "render/t_hint_state.h"
#include "render/t_hinter.h"
#include "settings/t_settings.h"
#include "settings/t_settings_file.h"

#include "messages/t_mess_load_result.h"

#include <QMainWindow>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class t_appearance_commands;
class t_calendar_paint_box;
class t_mess_file;

// What the window takes from outside; tests hand in their own clock, dialogs and desktop.
struct t_main_form_services
{
    const t_clock& clock;
    t_program_files files;
    t_locale_info locale;
    t_dialogs* dialogs = nullptr; // null: the Qt dialogs
    t_desktop* desktop = nullptr; // null: the desktop's viewer and our help window
};

class TMainForm : public QMainWindow, private t_settings_window
{
    Q_OBJECT
public:
    explicit TMainForm(const t_main_form_services& services);
    ~TMainForm() override;

    // State that the handlers share, open to tests.
    t_settings settings;
    t_centre_components centre;
    t_hint_state hint_state;
    std::unique_ptr<t_mess_list> mess_list;
    std::unique_ptr<t_block_mover> block_mover;
    std::unique_ptr<t_hinter> hinter;
    bool time_24_hour = false;
    bool zoom_timer_enabled = false; // the zoom-press flag

    std::string settings_file_name;
    std::string log_file_name;
    std::string data_file_name;
    std::string backup_file_name;
    std::string help_file_name;

    // Components by their role names.
    QFrame* ButtonPanel = nullptr;
    QLineEdit* MessageEdit = nullptr;
    QFrame* DateTimePanel = nullptr;
    QLabel* HourLabel = nullptr;
    QLabel* DayLabel = nullptr;
    QLabel* MonthLabel = nullptr;
    QLabel* YearLabel = nullptr;
    QFrame* CalendarPanel = nullptr;
    t_calendar_paint_box* CalendarPaintBox = nullptr;
    QAction* ViewItm = nullptr;
    QAction* ExitItm = nullptr;
    QAction* YrItm = nullptr;
    QAction* MthhItm = nullptr;
    QAction* DayItm = nullptr;
    QAction* HrItm = nullptr;
    QAction* QtrhrItm = nullptr;
    QAction* HintItm = nullptr;
    QAction* TitlesFontItm = nullptr;
    QAction* MessagesFontItm = nullptr;
    QAction* BlocksItm = nullptr;
    QAction* CrossHairItm = nullptr;
    QAction* BackgroundItm = nullptr;
    QAction* GraphicsLevelItm = nullptr;
    QAction* ExpiryDays = nullptr;
    QAction* TutorialItm = nullptr;
    QAction* IndexItm = nullptr;
    QAction* AboutItm = nullptr;

    // The data file is read beside the window's start, so a large one does not hold back the
    // first paint; until it is in, the store is empty and the edit line takes no entry.
    bool messages_loaded() const { return messages_loaded_; }

    // Event handlers.
    void FormShow();
    bool FormClose();
    void FormDestroy();
    void FormResize();
    void CalendarPaintBoxPaint(QPainter& painter);
    void CalendarPaintBoxMouseDown(Qt::MouseButton button, int x, int y);
    void ButtonMouseUp();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void LevelItmClick(unsigned tag);
    void MessageEditKeyDown(int key);
    void enter_mess();
    void log_mess();

    // Menu commands.
    void ExitItmClick();
    void ViewItmClick();
    void HintItmClick();
    void ExpiryDaysClick();
    void TutorialItmClick();
    void IndexItmClick();
    void AboutItmClick();
    void TitlesFontItmClick();
    void MessagesFontItmClick();
    void BlocksItmClick();
    void CrossHairItmClick();
    void BackgroundItmClick();
    void GraphicsLevelItmClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void create_components();
    void create_menu();
    QAction* add_item(QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& shortcut, void (TMainForm::*handler)());
    void create_level_items(QMenu* menu);
    void install_key_handling();
    bool is_menu_shortcut(const QKeySequence& sequence) const;
    void load_messages();
    void take_loaded_messages();
    void report(const std::string& text, t_message_kind kind = t_message_kind::error);
    void report_later(const std::string& text);
    void invalidate();
    void apply_appearance_change(bool changed);

    // t_settings_window
    int window_state() const override;
    void set_window_state(int state) override;
    void set_left(int left) override;
    void set_top(int top) override;
    void set_width(int width) override;
    void set_height(int height) override;
    t_window_bounds bounds() const override;
    int screen_width() const override;
    int screen_height() const override;
    int paint_box_width() const override;
    int paint_box_height() const override;
    bool hints_checked() const override;
    void set_hints_checked(bool checked) override;

    const t_clock& clock_;
    t_program_files files_;
    t_locale_info locale_;
    std::unique_ptr<t_dialogs> own_dialogs_;
    std::unique_ptr<t_desktop> own_desktop_;
    t_dialogs& dialogs_;
    t_desktop& desktop_;
    std::unique_ptr<t_mess_file> mess_file_;
    std::thread loader_;
    std::optional<t_mess_load_result> loaded_; // written by the loader, read after the join
    bool messages_loaded_ = false;
    std::unique_ptr<t_appearance_commands> appearance_;
    std::set<std::string> reported_backgrounds_;
    bool shown_ = false;
    bool destroyed_ = false;
};
