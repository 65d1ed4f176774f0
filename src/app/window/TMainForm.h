// The one main window: the state its handlers share, the order in which the long-lived
// objects are made at start-up and released at shut-down, and the event handlers and menu
// commands, which turn Qt events into calls of the navigation, message and rendering code.
// Its controls (t_main_form_widgets), menu (t_main_menu), key preview (t_key_preview), paint
// (t_calendar_paint_adapter) and data file (t_data_file_keeper) are built elsewhere, and so
// are its steering (t_calendar_steering), find panel (t_find_dock), what a screen reader is
// told (t_calendar_speech), its iCalendar commands (ical_commands) and reminders (t_reminders).
#pragma once

#include "app/exchange/ical_commands.h"
#include "app/reminders/t_reminders.h"
#include "messages/t_mess_drafts.h"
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

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class t_appearance_commands;
class t_calendar_paint_adapter;
class t_canvas;
class t_centre_block_display;
class t_calendar_paint_box;
class t_calendar_speech;
class t_block_tool_tip;
class t_calendar_steering;
class t_find_dock;
class t_data_file_keeper;
class t_settings_window_adapter;
class t_sync_controller;

// What the window takes from outside; tests hand in their own clock, dialogs and desktop.
struct t_main_form_services
{
    const t_clock& clock;
    t_program_files files;
    t_locale_info locale;
    t_dialogs* dialogs = nullptr; // null: the Qt dialogs
    t_desktop* desktop = nullptr; // null: the desktop's viewer and our help window
};

class TMainForm : public QMainWindow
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
    std::unique_ptr<t_reminders> reminders; // from the show handler on
    t_mess_drafts drafts; // typed in the edit line, not entered; kept in the settings file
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
    QAction* ExportItm = nullptr;
    QAction* ImportItm = nullptr;
    QAction* ViewItm = nullptr;
    QAction* ExitItm = nullptr;
    QAction* YrItm = nullptr;
    QAction* MthhItm = nullptr;
    QAction* DayItm = nullptr;
    QAction* HrItm = nullptr;
    QAction* QtrhrItm = nullptr;
    QAction* TodayItm = nullptr; // carried out by the steering (TodayItmClick)
    QAction* FindItm = nullptr;  // and by the find panel's dock (FindItmClick)
    QAction* HintItm = nullptr;
    QAction* RemindersItm = nullptr;
    QAction* TitlesFontItm = nullptr;
    QAction* MessagesFontItm = nullptr;
    QAction* BlocksItm = nullptr;
    QAction* CrossHairItm = nullptr;
    QAction* BackgroundItm = nullptr;
    QAction* GraphicsLevelItm = nullptr;
    QAction* SyncItm = nullptr;
    QAction* ExpiryDays = nullptr;
    QAction* TutorialItm = nullptr;
    QAction* IndexItm = nullptr;
    QAction* AboutItm = nullptr;
    QTimer* ZoomTimer = nullptr; // runs while a zoom press is held, stepping again at each tick

    // The data file is read beside the window's start, so a large one does not hold back the
    // first paint; until it is in, the store is empty and the edit line takes no entry.
    bool messages_loaded() const { return messages_loaded_; }
    // The locale the status texts are written in, which the status labels are sized for.
    const t_locale_info& locale() const { return locale_; }
    // The data file's keeper, from the show handler on.
    t_data_file_keeper* data_file() const { return data_file_.get(); }
    // The sync with the calendar server, from the show handler on.
    t_sync_controller* sync() const { return sync_.get(); }
    // A sync asked for from outside (the command line's --sync while this window runs);
    // answer runs with empty or the reason it failed.
    void sync_for_command_line(std::function<void(QString)> answer);
    // The paint's adapter, with the hint line's own texts.
    t_calendar_paint_adapter& paint_adapter() const { return *paint_adapter_; }

    // Event handlers.
    void FormShow();
    bool FormClose();
    // For the session manager: writes every change and the settings now, the program going
    // on; false when either could not be written.
    Q_INVOKABLE bool save_now();
    void FormDestroy();
    void FormResize();
    void CalendarPaintBoxPaint(t_canvas& canvas);
    void CalendarPaintBoxMouseDown(Qt::MouseButton button, int x, int y);
    void ButtonMouseUp();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void LevelItmClick(unsigned tag);
    void MessageEditKeyDown(int key);
    void enter_mess();
    // Why the block under the crosshair, which shows events of the calendar server, takes no
    // entry.
    QString read_only_reason() const;
    void log_mess();

    // Menu commands.
    void ExitItmClick();
    void ViewItmClick();
    void HintItmClick();
    void ExportItmClick();
    void ImportItmClick();
    void RemindersItmClick()
    {
        if (reminders)
            reminders->switched(RemindersItm->isChecked());
    }
    void SyncItmClick();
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
    // The desktop switched between light and dark: the calendar takes the new palette's colour
    // set wherever the user chose no colour, and is drawn again.
    void changeEvent(QEvent* event) override;

private:
    void create_window();
    void create_adapters();
    void keep_drafts();
    void read_file_names();
    void load_messages();
    void store_ready(bool ready);
    void take_loaded_messages();
    void take_changed_file(t_mess_list store, const std::string& notice);
    void report(const std::string& text, t_message_kind kind = t_message_kind::error);
    void report_later(const std::string& text, t_message_kind kind = t_message_kind::error);
    void invalidate();
    void apply_appearance_change(bool changed);
    // Brings the block of key at level under the crosshair and repaints; false when the
    // calendar did not move. The find panel and the reminders go through it.
    bool show_block(const t_mess_key& key, unsigned level);
    // What the iCalendar commands work on.
    t_exchange_host exchange_host();

    const t_clock& clock_;
    t_program_files files_;
    t_locale_info locale_;
    std::unique_ptr<t_dialogs> own_dialogs_;
    std::unique_ptr<t_desktop> own_desktop_;
    t_dialogs& dialogs_;
    t_desktop& desktop_;
    std::unique_ptr<t_centre_block_display> centre_display_;
    std::unique_ptr<t_calendar_paint_adapter> paint_adapter_;
    std::unique_ptr<t_settings_window_adapter> settings_window_;
    std::unique_ptr<t_appearance_commands> appearance_;
    std::unique_ptr<t_data_file_keeper> data_file_;
    std::unique_ptr<t_sync_controller> sync_; // changes the store through the window's thread
    std::unique_ptr<t_find_dock> find_; // reads the store while it rebuilds: it goes before it
    std::unique_ptr<t_calendar_speech> speech_;
    // Declared after the data file that it reads from, so that it ends (waiting for the read)
    // before the file goes.
    bool messages_loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
    std::unique_ptr<t_block_tool_tip> tool_tip_;
    // Last, so that its key preview stops handing keys to the window before anything else goes.
    std::unique_ptr<t_calendar_steering> steering_;
};
