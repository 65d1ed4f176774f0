// The main window: the order of start-up and shut-down, and the event handlers that turn the
// widgets' events into calls of the calendar's navigation, messages and rendering.
#include "app/window/TMainForm.h"

#include "app/access/t_calendar_speech.h"
#include "app/desktop/qt_colour_scheme.h"
#include "app/desktop/qt_desktop.h"
#include "app/desktop/qt_dialogs.h"
#include "app/diary/t_data_file_keeper.h"
#include "app/find/t_find_dock.h"
#include "app/sync/t_sync_controller.h"
#include "app/sync/t_sync_dialog.h"
#include "app/window/t_block_tool_tip.h"
#include "app/window/t_calendar_paint_adapter.h"
#include "app/window/t_calendar_paint_box.h"
#include "app/window/t_calendar_steering.h"
#include "app/window/t_centre_block_display.h"
#include "app/window/t_main_form_widgets.h"
#include "app/window/t_main_menu.h"
#include "app/window/t_settings_window_adapter.h"
#include "messages/mess_entry.h"
#include "render/t_block_placement.h"
#include "settings/expiry_days_command.h"
#include "settings/t_appearance_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>

// Runs the main window from construction to close and passes its events to helper objects that
// share the form's settings, centre, message store and clock. The constructor makes widgets, menu
// and adapters; the first show reads the settings and starts the data file's read;
// take_loaded_messages then puts the real store in place and opens it for entry. The find dock is
// told before the store is changed or released, and the data file keeper hears of each entered or
// removed message. Closing saves the messages first and the settings after them.
TMainForm::TMainForm(const t_main_form_services& services)
    : clock_(services.clock), files_(services.files), locale_(services.locale),
      own_dialogs_(services.dialogs ? nullptr : std::make_unique<qt_dialogs>(this)),
      own_desktop_(services.desktop ? nullptr
                                    : std::make_unique<qt_desktop>(
                                          QString::fromStdString(files_.help_file_name()), this)),
      dialogs_(services.dialogs ? *services.dialogs : *own_dialogs_),
      desktop_(services.desktop ? *services.desktop : *own_desktop_)
{
    // The order matters: the adapters take references to the widgets and to menu items such as
    // HintItm and FindItm, so both must exist before create_adapters runs.
    create_window();
    t_main_form_widgets::create(*this);
    t_main_menu::create(*this);
    create_adapters();
    read_file_names();
}

// Defined here, where the helper classes are complete types, as std::unique_ptr needs in order to
// delete them.
TMainForm::~TMainForm() = default;

void TMainForm::create_window()
{
    setObjectName("MainForm");
    setWindowTitle("Horavex");
    setGeometry(150, 30, 642, 446);
    // The controls are in the desktop's font; FormResize raises this to what they need.
    setMinimumSize(2 * t_main_form_widgets::date_time_panel_width,
                   3 * t_main_form_widgets::button_panel_height);
}

// What the paint, the settings file and the appearance commands work through.
void TMainForm::create_adapters()
{
    centre_display_ = std::make_unique<t_centre_block_display>(*YearLabel, *MonthLabel, *DayLabel,
                                                               *HourLabel, *MessageEdit);
    paint_adapter_ = std::make_unique<t_calendar_paint_adapter>(
        t_calendar_paint_adapter::t_sources{settings, locale_, clock_, centre, *CalendarPaintBox,
                                            *CalendarPanel},
        *centre_display_, [this](const std::string& text) { report_later(text); });
    settings_window_ =
        std::make_unique<t_settings_window_adapter>(*this, *CalendarPaintBox, *HintItm);
    appearance_ = std::make_unique<t_appearance_commands>(settings, dialogs_);
    // The find dock's callback uses speech_, made just after it, and the speech object's callback
    // uses find_. Each looks the other up only when it is called, so neither callback may run
    // before both objects exist.
    find_ =
        std::make_unique<t_find_dock>(t_find_host{*this, *FindItm, *CalendarPaintBox, *MessageEdit,
                                                  [this](const t_mess_key& key, unsigned level)
                                                  { return show_block(key, level); },
                                                  [this] { speech_->announce_next_paint(); }},
                                      clock_, locale_.time_24_hour);
    speech_ = std::make_unique<t_calendar_speech>(
        t_speech_host{*CalendarPaintBox, *MessageEdit, *YearLabel, *MonthLabel, *DayLabel,
                      *HourLabel,
                      [this](const t_mess_key& key) { return find_->blocks_inside(key); }},
        locale_.time_24_hour);
    centre_display_->hand_focus(*CalendarPaintBox, [this] { return find_->has_focus(); });
    keep_drafts();
    steering_ = std::make_unique<t_calendar_steering>(*this, clock_, find_->dock());
    // The mover and the store come through callbacks because both pointers change during the run:
    // the mover is made in FormShow and the list is replaced after the read. The list is given as
    // null until the real messages are in.
    tool_tip_ = std::make_unique<t_block_tool_tip>(
        t_block_tool_tip::t_sources{
            *CalendarPanel, settings, clock_,
            [this]() -> const t_block_mover* { return block_mover.get(); },
            [this]() -> const t_mess_list* { return messages_loaded_ ? mess_list.get() : nullptr; },
            [this](const t_mess_key& key) { return find_->blocks_inside(key); }},
        locale_.time_24_hour, locale_.first_day_of_week);
    CalendarPaintBox->on_tool_tip = [this](int x, int y) { return tool_tip_->text_at(x, y); };
}

// Typing not entered is kept per block, said on the hint line when it is back in the edit
// line, and written with the settings (after the rest of them, so at every ending).
void TMainForm::keep_drafts()
{
    centre_display_->keep_drafts(drafts,
                                 [this]
                                 {
                                     paint_adapter_->reminder_line().show(
                                         tr("Your draft for this block is back in the edit line, "
                                            "not entered: Enter enters it.")
                                             .toStdString());
                                     // The repaint that shows the line is asked for from the event
                                     // loop, not from inside this callback; with the paint box as
                                     // context, the request is dropped if the box is destroyed
                                     // first.
                                     QTimer::singleShot(0, CalendarPaintBox,
                                                        [this] { CalendarPaintBox->update(); });
                                 });
    // The reader passes the present time along with the file. The writer first puts the text now
    // in the edit line among the drafts, so typing still under way at the save is written too.
    settings_window_->set_own_sections([this](const t_profile_file& file)
                                       { drafts.read(file, clock_.now()); },
                                       [this](t_profile_file& file)
                                       {
                                           centre_display_->keep_typed_text();
                                           drafts.write(file);
                                       });
}

// FormCreate: the file names and the time format.
void TMainForm::read_file_names()
{
    settings_file_name = files_.settings_file_name();
    log_file_name = files_.log_file_name();
    data_file_name = files_.data_file_name();
    backup_file_name = files_.backup_file_name();
    help_file_name = files_.help_file_name();
    time_24_hour = locale_.time_24_hour;
    settings.background_bitmap_file = files_.resource_dir + "jade.bmp";
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time a hidden window is shown again, so the flag limits start-up
    // to the first one. It is set before the call so that a show event raised inside FormShow
    // cannot start it twice.
    if (!shown_)
    {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // Must come first: the colour scheme is applied on top of these settings, load_messages takes
    // the expiry days and reminder settings from them, and the block mover starts from the
    // positions returned here.
    const auto top =
        load_settings(settings_file_name, files_.resource_dir, settings, *settings_window_);
    apply_colour_scheme(colour_scheme_for(palette()), settings);
    load_messages();
    MessageEdit->move(3, MessageEdit->y());
    // Until this object exists, painting returns at once and save_now and FormDestroy do nothing,
    // so no settings can be written before they have been read.
    block_mover = std::make_unique<t_block_mover>(top.pos_x, top.pos_y, top.size_x, top.size_y,
                                                  top.centre_x, top.centre_y);
    if (HintItm->isChecked())
        hinter = std::make_unique<t_hinter>(hint_state, clock_);
    std::error_code ec;
    // The error_code form gives false instead of throwing when the path cannot be examined, which
    // leaves the item disabled.
    ViewItm->setEnabled(std::filesystem::exists(log_file_name, ec));
    FormResize();
}

void TMainForm::load_messages()
{
    data_file_ = std::make_unique<t_data_file_keeper>(
        data_file_name, backup_file_name, [this](const std::string& text) { report(text); }, this);
    reminders = std::make_unique<t_reminders>(
        t_reminders_host{*this, *RemindersItm, *CalendarPaintBox, settings.reminders,
                         [this]() -> const t_mess_list* { return mess_list.get(); },
                         paint_adapter_->reminder_line(),
                         [this](const t_mess_key& key, unsigned level)
                         { return show_block(key, level); },
                         time_24_hour},
        clock_);
    connect(data_file_.get(), &t_data_file_keeper::changed, reminders.get(),
            &t_reminders::messages_changed);
    data_file_->ask = [this](const std::string& question) { return dialogs_.question(question); };
    data_file_->tell = [this](const std::string& text)
    { report(text, t_message_kind::information); };
    data_file_->replace_store = [this](t_mess_list store, const std::string& notice)
    { take_changed_file(std::move(store), notice); };
    // The store callback gives null until the messages are loaded and again after FormClose has
    // released them, so the controller must ask for the list each time and not keep the pointer.
    sync_ = std::make_unique<t_sync_controller>(
        t_sync_host{*this, settings,
                    [this]() -> t_mess_list*
                    { return messages_loaded_ && data_file_ ? mess_list.get() : nullptr; },
                    [this] { find_->store_changing(); },
                    [this](const t_list_itm& item) { data_file_->added(item); },
                    [this](const t_mess_key& key) { data_file_->removed(key); },
                    [this]
                    {
                        // The list is null once FormClose has released it; the find rows are
                        // rebuilt only while there is a store to read.
                        if (mess_list)
                            find_->rebuild(*mess_list);
                        ViewItm->setEnabled(true);
                        invalidate();
                    },
                    [this] { return data_file_->save_now(); },
                    [this](const std::string& text)
                    {
                        paint_adapter_->reminder_line().show(text);
                        CalendarPaintBox->update();
                    },
                    [this](const std::string& text)
                    { report_later(text, t_message_kind::information); },
                    log_file_name, data_file_name, clock_, locale_},
        this);
    connect(data_file_.get(), &t_data_file_keeper::changed, sync_.get(),
            &t_sync_controller::store_changed);
    // An empty list stands in during the read so that the window can paint at once. It must take
    // no entries, because take_loaded_messages replaces it whole and they would be lost;
    // store_ready(false) closes the edit line and the import for that time.
    mess_list = std::make_unique<t_mess_list>();
    store_ready(false);
    data_file_->start_load(settings.expiry_days, clock_.now(), [this] { take_loaded_messages(); });
}

bool TMainForm::show_block(const t_mess_key& key, unsigned level)
{
    // The mover is tested before it is dereferenced: it is null before the show handler and after
    // FormDestroy. A false result asks for no repaint.
    if (!block_mover ||
        !bring_block_under_crosshair(*block_mover, key, level, CalendarPaintBox->width(),
                                     CalendarPaintBox->height(), settings.messages_font_size,
                                     clock_.now(), locale_.first_day_of_week))
        return false;
    CalendarPaintBox->update();
    return true;
}

t_exchange_host TMainForm::exchange_host()
{
    return {[this]() -> t_mess_list*
            { return messages_loaded_ && data_file_ ? mess_list.get() : nullptr; },
            [this] { find_->store_changing(); },
            [this](const t_list_itm& item) { data_file_->added(item); },
            log_file_name,
            [this]
            {
                ViewItm->setEnabled(true);
                find_->rebuild(*mess_list); // the find rows take the imported messages
                CalendarPaintBox->update();
            },
            this};
}

void TMainForm::ExportItmClick()
{
    export_messages(exchange_host(), dialogs_, clock_);
}

void TMainForm::ImportItmClick()
{
    import_messages(exchange_host(), dialogs_, clock_, locale_);
}

void TMainForm::take_loaded_messages()
{
    // Called when the read ends, but also from FormClose and save_now, which may come earlier. A
    // call that finds no result to take leaves the present store as it is.
    auto loaded = data_file_ ? data_file_->take_loaded() : std::nullopt;
    if (!loaded)
        return;
    find_->store_changing(); // no rebuild may still read the store that goes
    mess_list = std::make_unique<t_mess_list>(std::move(loaded->list));
    find_->rebuild(*mess_list);
    // Set only once the real list and its find rows are in place, as this flag opens the store to
    // the sync, import, export and tool tip callbacks. The controller is told after it, since its
    // store callback would still give null before.
    messages_loaded_ = true;
    store_ready(true);
    if (sync_)
        sync_->store_ready();
    for (const std::string& text : t_message_loader::problems(*loaded, data_file_name))
        report_later(text);
    if (const std::string expired = t_message_loader::expiry_notice(*loaded); !expired.empty())
        paint_adapter_->reminder_line().show(expired);
    invalidate();
}

// Another program changed the data file: its new contents with this run's changes on them.
void TMainForm::take_changed_file(t_mess_list store, const std::string& notice)
{
    if (!mess_list)
        return;
    // The list object stays and only its contents are exchanged, unlike in take_loaded_messages,
    // so a pointer to the list remains good while pointers into its old contents may not. The find
    // dock must therefore let go before the assignment.
    find_->store_changing();
    *mess_list = std::move(store);
    find_->rebuild(*mess_list);
    report_later(notice, t_message_kind::information);
    invalidate();
}

// Until the start-up read has finished, nothing can be entered, exported or imported.
void TMainForm::store_ready(bool ready)
{
    MessageEdit->setReadOnly(!ready);
    ExportItm->setEnabled(ready);
    ImportItm->setEnabled(ready);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A refused close returns before FormDestroy, so the mover and hinter are still there and the
    // window goes on working.
    if (!FormClose())
    {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
}

bool TMainForm::FormClose()
{
    take_loaded_messages(); // a close during the start-up read waits for it
    // The list was released by an earlier close that succeeded, so there is nothing left to save
    // and the close may go on.
    if (!mess_list)
        return true;
    // Comes before the save, so that whatever it changes in the store is written to the data file
    // with the rest.
    if (sync_)
        sync_->sync_at_close(); // bounded: the close never waits long for the server
    std::string notice;
    if (const std::string error = data_file_->save_at_close(*mess_list, clock_.now(), notice);
        !error.empty())
    {
        report(error);
        return false; // the window stays open with every message in memory
    }
    if (!notice.empty())
        report(notice, t_message_kind::information);
    find_->store_changing(); // no rebuild reads the store any more
    // From here on painting and entering return early, because both test this pointer first.
    mess_list.reset();
    return true;
}

bool TMainForm::save_now()
{
    // There is no keeper before the first show and no mover after FormDestroy; in either case
    // nothing is saved and the answer is false.
    if (!data_file_ || !block_mover)
        return false;
    take_loaded_messages();
    bool saved = data_file_->save_now().empty();
    // The settings are written even when saving the messages failed, and a failure of either gives
    // false. Nothing is reported here: the caller has only the return value to go by.
    try
    {
        save_settings(settings_file_name, settings, *settings_window_,
                      block_mover->top_block_numbers());
    }
    catch (const std::exception&)
    {
        saved = false;
    }
    return saved;
}

void TMainForm::FormDestroy()
{
    if (destroyed_ || !block_mover)
        return;
    // Set before the save, so a failed write is reported once and not tried again by a later call.
    // After a failure the mover and hinter are kept, as the return skips their release.
    destroyed_ = true;
    try
    {
        save_settings(settings_file_name, settings, *settings_window_,
                      block_mover->top_block_numbers());
    }
    catch (const std::exception& e)
    {
        report(e.what());
        return;
    }
    block_mover.reset();
    hinter.reset();
}

void TMainForm::ExitItmClick()
{
    close();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Before the show handler the settings are not read yet; it takes the palette's set itself.
    if (event->type() == QEvent::PaletteChange && shown_)
    {
        apply_colour_scheme(colour_scheme_for(palette()), settings);
        invalidate();
    }
}

// The least size follows the panels, which follow the desktop's font.
void TMainForm::FormResize()
{
    const QSize least = t_main_form_widgets::minimum_window_size(*this);
    if (minimumSize() != least)
        setMinimumSize(least);
    // Each test reads the size as it is at that moment. A resize can lead back here through
    // resizeEvent; that ends because the side just raised then meets the least size.
    if (least.width() > width())
        resize(least.width(), height());
    if (least.height() > height())
        resize(width(), least.height());
    // Last, because it places the controls by the final width.
    t_main_form_widgets::lay_out(*this);
}

void TMainForm::invalidate()
{
    CalendarPaintBox->update();
}

void TMainForm::CalendarPaintBoxPaint(t_canvas& canvas)
{
    if (!block_mover || !mess_list)
        return; // before the show handler or after the close handler: nothing to show
    speech_->show(paint_adapter_->paint(canvas, *mess_list, *block_mover, zoom_timer_enabled,
                                        HintItm->isChecked() ? hinter.get() : nullptr),
                  *mess_list);
    // Without the messages_loaded_ test, a paint during the start-up read would set the edit line
    // writable again and undo store_ready(false).
    if (sync_ && messages_loaded_)
    {
        // An occurrence of a repeating event from the calendar server, or a block that more
        // than one event shows, is changed where it was made: the edit line shows it and says
        // so, and takes no entry.
        const bool repeats = sync_->read_only(centre.key());
        MessageEdit->setReadOnly(repeats);
        MessageEdit->setToolTip(repeats ? read_only_reason() : QString());
    }
}

QString TMainForm::read_only_reason() const
{
    // A block that shows several events gets this reason even when one of them also repeats.
    return sync_->shared(centre.key())
               ? tr("This block shows more than one event of the calendar; change them where "
                    "they were made.")
               : tr("This message repeats; change it where it was made.");
}

void TMainForm::CalendarPaintBoxMouseDown(Qt::MouseButton button, int x, int y)
{
    steering_->press(button, x, y);
}

void TMainForm::ButtonMouseUp()
{
    steering_->release();
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    steering_->key(key, shift);
}

void TMainForm::LevelItmClick(unsigned tag)
{
    steering_->jump(tag);
}

void TMainForm::MessageEditKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    try
    {
        enter_mess();
    }
    catch (const std::exception& e)
    {
        report(e.what());
        return; // the change to the store stands; it shows at the next paint
    }
    invalidate();
}

// An edit line that the last paint hid takes no entry: it names no block the user may change.
void TMainForm::enter_mess()
{
    if (!mess_list || !messages_loaded_ || MessageEdit->isHidden())
        return;
    const std::string text = MessageEdit->text().toStdString();
    // Tested again although the paint has set the edit line read-only: that state dates from the
    // last paint, and a read-only line still receives key presses.
    if (sync_ && sync_->read_only(centre.key()))
    {
        // Events from the calendar server: changed where they were made.
        paint_adapter_->reminder_line().show(read_only_reason().toStdString());
        return;
    }
    find_->store_changing();
    enter_mess_text(*mess_list, centre.key(), text);
    find_->entered(*mess_list, centre.key(), !text.empty());
    // Empty text is passed on as a removal. Otherwise the item handed over is the last in the
    // list, index 2 of 3 for example, which relies on enter_mess_text having put the entered
    // message at the end.
    if (text.empty())
        data_file_->removed(centre.key());
    else
        data_file_->added((*mess_list)[mess_list->count() - 1]);
    centre_display_->entered();
    // Logging comes last, so if it throws, the message is already in the store and with the
    // keeper, and MessageEditKeyDown reports the error.
    log_mess();
}

void TMainForm::log_mess()
{
    ViewItm->setEnabled(true);
    append_log_line(log_file_name, format_log_line(clock_.now(), locale_, centre.key(),
                                                   MessageEdit->text().toStdString()));
}

void TMainForm::ViewItmClick()
{
    if (!desktop_.start_viewer(log_file_name))
        dialogs_.message_box(tr("Unable to run NotePad").toStdString(), t_message_kind::error);
}

void TMainForm::HintItmClick()
{
    if (HintItm->isChecked())
        hinter = std::make_unique<t_hinter>(hint_state, clock_);
    else
        hinter.reset();
    invalidate();
}

void TMainForm::ExpiryDaysClick()
{
    expiry_days_click(settings, dialogs_);
}

void TMainForm::TutorialItmClick()
{
    if (!desktop_.show_help("Tutorial"))
        dialogs_.message_box(tr("Unable to open Help file)").toStdString(),
                             t_message_kind::information);
}

void TMainForm::IndexItmClick()
{
    if (!desktop_.show_help(""))
        dialogs_.message_box(tr("Unable to open Help file)").toStdString(),
                             t_message_kind::information);
}

void TMainForm::AboutItmClick()
{
    dialogs_.about_form();
}

void TMainForm::apply_appearance_change(bool changed)
{
    if (changed)
        invalidate();
}

void TMainForm::TitlesFontItmClick()
{
    apply_appearance_change(appearance_->titles_font());
}

void TMainForm::MessagesFontItmClick()
{
    apply_appearance_change(appearance_->messages_font());
}

void TMainForm::BlocksItmClick()
{
    apply_appearance_change(appearance_->blocks_colour());
}

void TMainForm::CrossHairItmClick()
{
    apply_appearance_change(appearance_->crosshair_colour());
}

void TMainForm::BackgroundItmClick()
{
    const bool changed = appearance_->background_colour();
    // Done before the repaint is asked for below, so that the next paint already starts with
    // black.
    if (appearance_->paint_box_black())
        CalendarPaintBox->colour = cl_black; // the brush colour each paint starts with
    apply_appearance_change(changed);
}

void TMainForm::GraphicsLevelItmClick()
{
    apply_appearance_change(appearance_->graphics_level());
}

void TMainForm::SyncItmClick()
{
    if (!sync_)
        return;
    t_sync_dialog dialog(settings, *sync_, this);
    // A dialog that is not accepted, or settings that still leave the sync unconfigured, start no
    // sync.
    if (dialog.exec() == QDialog::Accepted && sync_->configured())
        sync_->sync_now();
}

void TMainForm::sync_for_command_line(std::function<void(QString)> answer)
{
    // The controller is made in load_messages, so there is none before the first show. The caller
    // still gets its answer, at once, instead of waiting for one that would not come.
    if (!sync_)
    {
        answer(tr("The window is not ready yet."));
        return;
    }
    // The callback is captured by copy, as it may be called after this function has returned.
    sync_->sync_now([answer](const QString& error) { answer(error); });
}

void TMainForm::report(const std::string& text, t_message_kind kind)
{
    dialogs_.message_box(text, kind);
}

// A dialog never opens inside a paint or the show handler; it waits for the event loop.
void TMainForm::report_later(const std::string& text, t_message_kind kind)
{
    // The lambda holds its own copy of the text, since the caller's string may be gone when the
    // timer fires. With the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this, text, kind] { report(text, kind); });
}
