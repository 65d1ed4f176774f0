// The main window: components, menu, start-up and shut-down, and the event handlers that
// connect the widgets to the calendar's navigation, messages and rendering.
#include "app/TMainForm.h"

#include "app/qt_desktop.h"
#include "app/qt_dialogs.h"
#include "app/t_calendar_paint_box.h"
#include "messages/blk_date_time.h"
#include "messages/t_mess_file.h"
#include "messages/t_message_entry.h"
#include "platform/qt_painter_canvas.h"
#include "platform/qt_picture_loader.h"
#include "render/t_paint_driver.h"
#include "settings/t_appearance_commands.h"
#include "settings/t_expiry_days_command.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{
// The window's smallest size comes from these two: 2 * 205 = 410 wide and 3 * 57 = 171 high. The
// constructor and FormResize both use them.
constexpr int button_panel_height = 57;
constexpr int date_time_panel_width = 205;
// In paint box pixels. A press up to this distance from the centre zooms, one farther out is
// passed on as a click.
constexpr int crosshair_circle_radius = 10;
// A fraction of the paint box, so Shift with an arrow key moves by the same share at every window
// size.
constexpr double shift_step = 0.2;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here: files_
// has to come before own_desktop_, and each own_ pointer before the reference that may be bound to
// it. Services passed in are used as they are; the window creates and owns a Qt one only where the
// pointer is null.
TMainForm::TMainForm(const t_main_form_services& services)
    : clock_(services.clock), files_(services.files), locale_(services.locale),
      own_dialogs_(services.dialogs ? nullptr : std::make_unique<qt_dialogs>(this)),
      own_desktop_(services.desktop ? nullptr
                                    : std::make_unique<qt_desktop>(
                                          QString::fromStdString(files_.help_file_name()), this)),
      dialogs_(services.dialogs ? *services.dialogs : *own_dialogs_),
      desktop_(services.desktop ? *services.desktop : *own_desktop_)
{
    setObjectName("MainForm");
    setWindowTitle("Horavex");
    setGeometry(150, 30, 642, 446);
    setMinimumSize(2 * date_time_panel_width, 3 * button_panel_height);
    setFont(QFont("MS Sans Serif", 8));
    // The widgets must exist before the event filter is installed, as eventFilter compares against
    // MessageEdit, and before any resize event, as FormResize moves them.
    create_components();
    create_menu();
    install_key_handling();
    appearance_ = std::make_unique<t_appearance_commands>(settings, dialogs_);

    // FormCreate: the file names and the time format.
    settings_file_name = files_.settings_file_name();
    log_file_name = files_.log_file_name();
    data_file_name = files_.data_file_name();
    backup_file_name = files_.backup_file_name();
    help_file_name = files_.help_file_name();
    time_24_hour = locale_.time_24_hour;
    // Joined as plain strings, so resource_dir has to end with its own separator. This value is in
    // place before load_settings is handed the settings in FormShow.
    settings.background_bitmap_file = files_.resource_dir + "jade.bmp";
}

// The worker thread writes loaded_ and uses mess_file_, so it has to end before the members are
// destroyed. A std::thread destroyed while still joinable would also terminate the program.
TMainForm::~TMainForm()
{
    if (loader_.joinable())
        loader_.join();
}

// Builds the calendar above a fixed-height panel that holds the edit line and the date labels. The
// widgets get parents here and are deleted by Qt with the window, so the raw member pointers own
// nothing.
void TMainForm::create_components()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    CalendarPanel = new QFrame(central);
    CalendarPanel->setObjectName("CalendarPanel");
    CalendarPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CalendarPanel->setLineWidth(1);
    auto* inside = new QVBoxLayout(CalendarPanel);
    inside->setContentsMargins(1, 1, 1, 1);
    CalendarPaintBox = new t_calendar_paint_box(CalendarPanel);
    CalendarPaintBox->setToolTipDuration(-1);
    // The paint box draws and decides nothing for the window by itself; these callbacks lead its
    // paint and mouse events to the handlers below. They hold this, which outlives the paint box
    // as its ancestor.
    CalendarPaintBox->on_paint = [this](QPainter& p) { CalendarPaintBoxPaint(p); };
    CalendarPaintBox->on_mouse_down = [this](Qt::MouseButton b, int x, int y)
    { CalendarPaintBoxMouseDown(b, x, y); };
    CalendarPaintBox->on_mouse_up = [this] { ButtonMouseUp(); };
    inside->addWidget(CalendarPaintBox);
    // With stretch 1 the calendar takes all the height that the button panel's fixed 57 pixels
    // leave.
    column->addWidget(CalendarPanel, 1);

    ButtonPanel = new QFrame(central);
    ButtonPanel->setObjectName("ButtonPanel");
    ButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ButtonPanel->setFixedHeight(button_panel_height);
    column->addWidget(ButtonPanel);

    // The text is a filler, as are the label captions below; CalendarPaintBoxPaint replaces them
    // with the status of each paint.
    MessageEdit = new QLineEdit("xxx", ButtonPanel);
    MessageEdit->setObjectName("MessageEdit");
    // Only the top and the height last: FormShow moves the line to x 3 and FormResize sets its
    // width.
    MessageEdit->setGeometry(8, 4, 541, 21);

    DateTimePanel = new QFrame(ButtonPanel);
    DateTimePanel->setObjectName("DateTimePanel");
    DateTimePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DateTimePanel->setLineWidth(2);
    DateTimePanel->setGeometry(228, 28, date_time_panel_width, 25);
    const QFont label_font("Arial", 9);
    const auto make_label = [&](const char* name, const char* caption, int left, int width)
    {
        auto* label = new QLabel(caption, DateTimePanel);
        label->setObjectName(name);
        label->setFont(label_font);
        label->setGeometry(left, 4, width, 15);
        return label;
    };
    HourLabel = make_label("HourLabel", "11:15 am", 12, 52);
    DayLabel = make_label("DayLabel", "Wed 23", 76, 42);
    MonthLabel = make_label("MonthLabel", "Mar", 132, 20);
    YearLabel = make_label("YearLabel", "1997", 164, 28);
    setCentralWidget(central);
}

// A null handler leaves the connection to the caller, as the level items need an argument and
// HintItm is first made checkable. An empty key sequence gives the item no shortcut.
QAction* TMainForm::add_item(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (TMainForm::*handler)())
{
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    return item;
}

// The position in the table is the level number: Year is 0, Month 1, Day 2, Hour 3 and Qtr. Hour
// 4. Reordering the rows would therefore send other levels to jump_magnify, not just change the
// menu.
void TMainForm::create_level_items(QMenu* menu)
{
    struct level_item
    {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        // Points at the member that receives the created item, so one loop can fill all five.
        QAction** item;
    };
    const level_item items[] = {
        {"YrItm", "&Year", QKeySequence("Ctrl+Y"), &YrItm},
        {"MthhItm", "&Month", QKeySequence("Ctrl+M"), &MthhItm},
        {"DayItm", "&Day", QKeySequence("Ctrl+D"), &DayItm},
        {"HrItm", "&Hour", QKeySequence("Ctrl+H"), &HrItm},
        {"QtrhrItm", "&Qtr. Hour", QKeySequence("Ctrl+Q"), &QtrhrItm},
    };
    unsigned tag = 0;
    for (const auto& i : items)
    {
        *i.item = add_item(menu, i.name, i.caption, i.shortcut, nullptr);
        (*i.item)->setData(tag);
        // The tag is captured by value; a reference would see the later increments and dangle once
        // the loop is over.
        connect(*i.item, &QAction::triggered, this, [this, tag] { LevelItmClick(tag); });
        ++tag;
    }
}

// Must run before the window is shown, since FormShow, painting and the settings methods use
// ViewItm and HintItm unchecked.
void TMainForm::create_menu()
{
    auto* bar = menuBar();
    auto* file_menu = bar->addMenu("&File");
    file_menu->setObjectName("FileMenu");
    ViewItm = add_item(file_menu, "ViewItm", "View &Log...", QKeySequence("Ctrl+L"),
                       &TMainForm::ViewItmClick);
    ExitItm =
        add_item(file_menu, "ExitItm", "E&xit", QKeySequence("Ctrl+X"), &TMainForm::ExitItmClick);

    auto* level_menu = bar->addMenu("&Level");
    level_menu->setObjectName("Level1");
    create_level_items(level_menu);

    auto* options_menu = bar->addMenu("&Options");
    options_menu->setObjectName("OptionsMenu");
    HintItm = add_item(options_menu, "HintItm", "&Hints", {}, nullptr);
    HintItm->setCheckable(true);
    connect(HintItm, &QAction::triggered, this, &TMainForm::HintItmClick);
    auto* fonts_menu = options_menu->addMenu("Set &Fonts...");
    fonts_menu->setObjectName("SetFontsItm");
    TitlesFontItm = add_item(fonts_menu, "TitlesFontItm", "&Titles (Font and Color only)...",
                             QKeySequence("Ctrl+T"), &TMainForm::TitlesFontItmClick);
    // Ctrl+M belongs to the Month level; this item only shows it, as two enabled items with
    // one shortcut would leave the key to neither.
    MessagesFontItm = add_item(fonts_menu, "MessagesFontItm", "&Messages...\tCtrl+M", {},
                               &TMainForm::MessagesFontItmClick);
    auto* colours_menu = options_menu->addMenu("Set &Colors...");
    colours_menu->setObjectName("SetColrsItm");
    BlocksItm = add_item(colours_menu, "BlocksItm", "&Blocks...", QKeySequence("Ctrl+B"),
                         &TMainForm::BlocksItmClick);
    CrossHairItm = add_item(colours_menu, "CrossHairItm", "&Crosshair...", QKeySequence("Ctrl+C"),
                            &TMainForm::CrossHairItmClick);
    BackgroundItm = add_item(colours_menu, "BackgroundItm", "Bac&kground...",
                             QKeySequence("Ctrl+K"), &TMainForm::BackgroundItmClick);
    GraphicsLevelItm = add_item(options_menu, "GraphicsLevelItm", "&Graphics...",
                                QKeySequence("Ctrl+G"), &TMainForm::GraphicsLevelItmClick);
    ExpiryDays = add_item(options_menu, "ExpiryDays", "&Expiry Days...", QKeySequence("Ctrl+E"),
                          &TMainForm::ExpiryDaysClick);

    auto* help_menu = bar->addMenu("&Help");
    help_menu->setObjectName("HelpMenu");
    TutorialItm =
        add_item(help_menu, "TutorialItm", "&Tutorial...", {}, &TMainForm::TutorialItmClick);
    IndexItm = add_item(help_menu, "IndexItm", "&Index...", QKeySequence(Qt::Key_F1),
                        &TMainForm::IndexItmClick);
    AboutItm = add_item(help_menu, "AboutItm", "&About...", QKeySequence("Ctrl+A"),
                        &TMainForm::AboutItmClick);
}

// Every key goes to the window's key handler first and then, unconsumed, to the focused
// control; the menu shortcuts win over the edit line's own editing keys.
void TMainForm::install_key_handling()
{
    // Installed on the application, the filter sees the events of every object, other windows and
    // dialogs included, which is why eventFilter first sorts out whose event it has.
    qApp->installEventFilter(this);
}

// Disabled items do not count, so their keys stay with the edit line: Ctrl+L does so while ViewItm
// is disabled for want of a log file.
bool TMainForm::is_menu_shortcut(const QKeySequence& sequence) const
{
    // The search is recursive, so items in submenus such as the fonts and colours are found too.
    for (const auto* item : findChildren<QAction*>())
        if (!item->shortcut().isEmpty() && item->shortcut() == sequence && item->isEnabled())
            return true;
    return false;
}

// Handles two events for this window. ShortcutOverride is Qt's question whether the focused
// control wants a key before shortcuts are tried; KeyPress is the key itself. All else passes
// through untouched.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt also sends key events to its window objects, which are no widgets, and open dialogs are
    // windows of their own; both are left alone here.
    if (!widget || widget->window() != this)
        return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride)
    {
        // Filtering the override away leaves the key to the menu's shortcut.
        return watched == MessageEdit &&
               is_menu_shortcut(QKeySequence(key_event->keyCombination()));
    }
    // Without a focused widget the key is delivered to the window itself. Accepting one receiver
    // only keeps a key from being handled again for each parent it climbs to.
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus ? focus : this))
        return false; // the same key on its way up to a parent
    // The window's handler comes first, then the edit line's. Both can see the same key:
    // Shift+Enter means nothing to FormKeyDown but still enters the message.
    FormKeyDown(key_event->key(), key_event->modifiers());
    if (watched == MessageEdit)
        MessageEditKeyDown(key_event->key());
    // Never consumed, so typed characters go on to the edit line and Shift with an arrow key
    // reaches it as well as moving the calendar.
    return false;
}

// Show events can come more than once, for example after hiding and showing again; shown_ limits
// the start-up work to the first.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_)
    {
        shown_ = true;
        FormShow();
    }
}

// The order matters. The settings come first, because load_messages takes the expiry days from
// them, the block mover starts at the block numbers they return, and the hint item's check mark
// decides whether a hinter is made.
void TMainForm::FormShow()
{
    const auto top = load_settings(settings_file_name, files_.resource_dir, settings, *this);
    load_messages();
    MessageEdit->move(3, MessageEdit->y());
    // Until this exists, the paint, mouse, key and level handlers return at once, so events that
    // arrive early do no harm.
    block_mover = std::make_unique<t_block_mover>(top.pos_x, top.pos_y, top.size_x, top.size_y,
                                                  top.centre_x, top.centre_y);
    if (HintItm->isChecked())
        hinter = std::make_unique<t_hinter>(hint_state, clock_);
    // With an error code the test does not throw; a path that cannot be examined counts as absent.
    // log_mess enables the item when a line is logged.
    std::error_code ec;
    ViewItm->setEnabled(std::filesystem::exists(log_file_name, ec));
    FormResize();
}

// Reads the data file on a worker thread so that the window can already paint and respond. The
// result travels through loaded_, and take_loaded_messages collects it on the window's thread.
void TMainForm::load_messages()
{
    mess_file_ = std::make_unique<t_mess_file>(data_file_name, backup_file_name);
    // An empty list stands in during the read, as painting needs one. The read-only edit line,
    // together with messages_loaded_, keeps messages from being entered into a list that is about
    // to be replaced.
    mess_list = std::make_unique<t_mess_list>();
    MessageEdit->setReadOnly(true);
    // Both values are copied here so that the worker touches neither the settings nor the clock,
    // which the window's thread goes on using.
    const std::int32_t expiry_days = settings.expiry_days;
    const t_date_time now = clock_.now();
    loader_ = std::thread(
        [this, expiry_days, now]
        {
            try
            {
                loaded_ = mess_file_->load(expiry_days, now);
            }
            catch (const std::exception& e)
            {
                // An exception that left the thread function would terminate the program, so it is
                // turned into an error text that the window's thread can report.
                loaded_.emplace();
                loaded_->error = std::string("The messages could not be read: ") + e.what();
            }
            // Queued, so the call runs in the window's event loop and not on the worker. Qt drops
            // it if the window is destroyed first.
            QMetaObject::invokeMethod(
                this, [this] { take_loaded_messages(); }, Qt::QueuedConnection);
        });
}

// Called both by the queued call and by FormClose, in either order. The first call takes the
// result; the second finds no thread to join and loaded_ empty, so it cannot bring back a list
// that closing has released.
void TMainForm::take_loaded_messages()
{
    // Joining before loaded_ is read is what makes it usable without a lock: the worker has
    // finished writing by then. During a close this waits for the whole read.
    if (loader_.joinable())
        loader_.join();
    if (!loaded_)
        return;
    auto loaded = std::move(*loaded_);
    loaded_.reset();
    mess_list = std::make_unique<t_mess_list>(std::move(loaded.list));
    messages_loaded_ = true;
    MessageEdit->setReadOnly(false);
    if (!loaded.error.empty())
        report_later(loaded.error);
    // Three bad lines give "3 lines of" and the file name, a single one "1 line of".
    if (loaded.bad_line_count > 0)
        report_later(std::to_string(loaded.bad_line_count) +
                     (loaded.bad_line_count == 1 ? " line" : " lines") + " of " + data_file_name +
                     " could not be read as messages. They are kept unchanged and written "
                     "back at the end of the data file when Horavex closes.");
    invalidate();
}

// Messages are saved first, and a failure there cancels the close. A failure to save the settings
// is only reported, and the window closes all the same.
void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormClose())
    {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
}

// Returns false only when saving throws. A null list means that the window was never shown or that
// the messages have already been saved, so a repeated close has nothing to write.
bool TMainForm::FormClose()
{
    take_loaded_messages(); // a close during the start-up read waits for it
    if (!mess_list)
        return true;
    try
    {
        mess_file_->save(*mess_list);
    }
    catch (const std::exception& e)
    {
        report(e.what());
        return false; // the window stays open with every message in memory
    }
    // Released only after a successful save. The null pointer marks the messages as saved and
    // makes a late paint return at once.
    mess_list.reset();
    return true;
}

// Does its work once, and not at all for a window never shown, which has no block mover and so no
// position to save.
void TMainForm::FormDestroy()
{
    if (destroyed_ || !block_mover)
        return;
    // Set before the attempt, so a failed save is reported once and not again at a further close.
    destroyed_ = true;
    try
    {
        save_settings(settings_file_name, settings, *this, block_mover->top_block_numbers());
    }
    catch (const std::exception& e)
    {
        report(e.what());
        return;
    }
    // Only after save_settings, which needs the mover's top block numbers. Later mouse, key and
    // level events find the null pointer and do nothing.
    block_mover.reset();
    hinter.reset();
}

// Goes through closeEvent, so leaving by the menu saves just as the window's close button does.
void TMainForm::ExitItmClick()
{
    close();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// A resize here brings another resize event and so a nested call, which ends because the size is
// then large enough: a width of 400 becomes 410 and passes the test the next time.
void TMainForm::FormResize()
{
    if (2 * date_time_panel_width > width())
        resize(2 * date_time_panel_width, height());
    if (3 * button_panel_height > height())
        resize(width(), 3 * button_panel_height);
    // With the line at x 3, taking off 6 leaves equal margins: a panel 642 wide gets a line of
    // 636.
    MessageEdit->resize(ButtonPanel->width() - 6, MessageEdit->height());
    // Integer halves: at a width of 642 the panel goes to 321 - 102 = 219.
    DateTimePanel->move(width() / 2 - date_time_panel_width / 2, DateTimePanel->y());
}

// Only asks for a paint; Qt merges several requests and paints when control returns to the event
// loop. Handlers can thus finish reading the edit line before a paint gives it new text.
void TMainForm::invalidate()
{
    CalendarPaintBox->update();
}

// Control goes both ways here: the window's state is handed to paint_calendar, and the status that
// comes back fills the labels and the edit line. What these show is therefore as fresh as the last
// paint.
void TMainForm::CalendarPaintBoxPaint(QPainter& painter)
{
    if (!block_mover || !mess_list)
        return; // before the show handler or after the close handler: nothing to show
    // The canvas is made anew for each paint, so font and brush start from these values and
    // nothing carries over from the paint before.
    qt_painter_canvas canvas(painter);
    canvas.set_font_name("MS Sans Serif");
    canvas.set_font_size(8);
    canvas.set_brush_colour(CalendarPaintBox->colour);
    qt_picture_loader pictures;
    const int w = CalendarPaintBox->width();
    const int h = CalendarPaintBox->height();
    t_paint_context context{canvas,
                            pictures,
                            w,
                            h,
                            CalendarPanel->width(),
                            CalendarPanel->height(),
                            settings,
                            locale_,
                            clock_,
                            *mess_list,
                            *block_mover,
                            centre,
                            zoom_timer_enabled,
                            HintItm->isChecked() ? hinter.get() : nullptr};
    const auto result = paint_calendar(context);
    YearLabel->setText(qs(result.status.year));
    MonthLabel->setText(qs(result.status.month));
    DayLabel->setText(qs(result.status.day));
    HourLabel->setText(qs(result.status.hour));
    MessageEdit->setText(qs(result.status.edit));
    MessageEdit->setVisible(result.edit_visible);
    // The insertion succeeds only for a name not yet in the set, so each unreadable picture is
    // reported once and not at every paint.
    if (result.background_unreadable &&
        reported_backgrounds_.insert(settings.background_bitmap_file).second)
        report_later("The background picture " + settings.background_bitmap_file +
                     " could not be read; the background colour is used instead.");
    // Keeps the keyboard on the edit line whenever it is on view, so typing needs no click first.
    if (MessageEdit->isVisible())
        MessageEdit->setFocus();
}

// Near the centre a press starts a zoom, elsewhere it is a click for the block mover.
// ButtonMouseUp ends the zoom and asks for the repaint.
void TMainForm::CalendarPaintBoxMouseDown(Qt::MouseButton button, int x, int y)
{
    if (!block_mover)
        return;
    const int cx = CalendarPaintBox->width() / 2;
    const int cy = CalendarPaintBox->height() / 2;
    // Widened to long long so that the squares and their sum cannot overflow.
    const long long dx = std::abs(x - cx), dy = std::abs(y - cy);
    // Rounded to whole pixels before the comparison: offsets 6 and 8 give 10 and zoom, while 6 and
    // 9 give 10.8, rounded to 11, and count as a click.
    const long long r = std::llround(std::sqrt(double(dx * dx + dy * dy)));
    if (r > crosshair_circle_radius)
        block_mover->click(x, y);
    else
    {
        // The left button passes true, like Shift+Page Up; any other passes false, like Shift+Page
        // Down. The first step is taken at once, and the flag goes to each paint through its
        // context until the button is released.
        block_mover->init_zoom(button == Qt::LeftButton);
        block_mover->step_magnify();
        zoom_timer_enabled = true;
    }
}

void TMainForm::ButtonMouseUp()
{
    zoom_timer_enabled = false;
    invalidate();
}

// Acts only while Shift is held, leaving plain arrow and page keys to the focused control. A page
// key takes one zoom step per key press and does not touch zoom_timer_enabled.
void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (!(shift & Qt::ShiftModifier) || !block_mover)
        return;
    const double w = CalendarPaintBox->width(), h = CalendarPaintBox->height();
    // An arrow key acts as a click beside the centre. In a box of 500 by 400 the centre is 250,
    // 200 and the steps are 100 and 80, so Left clicks at 150, 200. The crosshair radius is not
    // consulted on this path.
    const double cx = w * 0.5, cy = h * 0.5, sx = w * shift_step, sy = h * shift_step;
    switch (key)
    {
    case Qt::Key_PageUp:
        block_mover->init_zoom(true);
        block_mover->step_magnify();
        break;
    case Qt::Key_PageDown:
        block_mover->init_zoom(false);
        block_mover->step_magnify();
        break;
    case Qt::Key_Left:
        block_mover->click(cx - sx, cy);
        break;
    case Qt::Key_Up:
        block_mover->click(cx, cy - sy);
        break;
    case Qt::Key_Right:
        block_mover->click(cx + sx, cy);
        break;
    case Qt::Key_Down:
        block_mover->click(cx, cy + sy);
        break;
    default:
        // Other keys changed nothing, so no repaint is asked for.
        return;
    }
    invalidate();
}

void TMainForm::LevelItmClick(unsigned tag)
{
    if (!block_mover)
        return;
    block_mover->jump_magnify(tag);
    invalidate();
}

void TMainForm::MessageEditKeyDown(int key)
{
    // Return is the key of the main block, Enter that of the number pad.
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

void TMainForm::enter_mess()
{
    if (!mess_list || !messages_loaded_)
        return;
    enter_message(*mess_list, centre.key(), MessageEdit->text().toStdString());
    log_mess();
}

// Reads the centre and the edit line again instead of being given them, so it must run before the
// next paint changes either.
void TMainForm::log_mess()
{
    ViewItm->setEnabled(true);
    append_log_line(log_file_name, format_log_line(clock_.now(), locale_, centre.key(),
                                                   MessageEdit->text().toStdString()));
}

void TMainForm::ViewItmClick()
{
    if (!desktop_.start_viewer(log_file_name))
        dialogs_.message_box("Unable to run NotePad", t_message_kind::error);
}

void TMainForm::HintItmClick()
{
    // Qt has already switched the check mark when this handler runs. Each new hinter is given the
    // same hint_state, which stays in the window while hints are off.
    if (HintItm->isChecked())
        hinter = std::make_unique<t_hinter>(hint_state, clock_);
    else
        hinter.reset();
    invalidate();
}

void TMainForm::ExpiryDaysClick()
{
    // The start-up read took its own copy of the number, so a change made here does not reach it,
    // and no repaint is needed.
    expiry_days_click(settings, dialogs_);
}

void TMainForm::TutorialItmClick()
{
    if (!desktop_.show_help("Tutorial"))
        dialogs_.message_box("Unable to open Help file)", t_message_kind::information);
}

void TMainForm::IndexItmClick()
{
    if (!desktop_.show_help(""))
        dialogs_.message_box("Unable to open Help file)", t_message_kind::information);
}

void TMainForm::AboutItmClick()
{
    dialogs_.about_form();
}

// The appearance commands return whether they changed something; only then is the calendar painted
// again.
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
    // Asked after the command has run and whatever it returned, so the paint box can turn black
    // even without a reported change.
    if (appearance_->paint_box_black())
        CalendarPaintBox->colour = cl_black; // the brush colour each paint starts with
    apply_appearance_change(changed);
}

void TMainForm::GraphicsLevelItmClick()
{
    apply_appearance_change(appearance_->graphics_level());
}

// Opens the dialog at once, which suits event handlers; code that runs inside a paint uses
// report_later.
void TMainForm::report(const std::string& text, t_message_kind kind)
{
    dialogs_.message_box(text, kind);
}

// A dialog never opens inside a paint or the show handler; it waits for the event loop.
void TMainForm::report_later(const std::string& text)
{
    // The text is captured by value because the caller's string is gone by then. With this as
    // context, the timer's call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, text] { report(text); });
}

// ---- what the settings file reads from and applies to the window

int TMainForm::window_state() const
{
    // 0 is normal, 1 minimized and 2 maximized, the same codes that set_window_state takes. A
    // maximized window that has been minimized carries both states and is reported as 1, as this
    // test comes first.
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

// A number other than 1 or 2 gives a normal window, so an odd value does no harm.
void TMainForm::set_window_state(int state)
{
    setWindowState(state == 2   ? Qt::WindowMaximized
                   : state == 1 ? Qt::WindowMinimized
                                : Qt::WindowNoState);
}

// Each of these four setters changes one figure and keeps the other as it stands, so they can be
// called in any order.
void TMainForm::set_left(int left)
{
    move(left, y());
}
void TMainForm::set_top(int top)
{
    move(x(), top);
}
// Qt holds the size to the minimum set in the constructor: asking for 300 gives 410.
void TMainForm::set_width(int width)
{
    resize(width, height());
}
void TMainForm::set_height(int height)
{
    resize(width(), height);
}

// For a window Qt counts the position from the outer frame but the size without it. The setters
// above use the same measures, so saved figures can be applied again unchanged.
t_window_bounds TMainForm::bounds() const
{
    return {x(), y(), width(), height()};
}

int TMainForm::screen_width() const
{
    // The whole primary screen, including what task bars cover, even if the window is on another
    // one.
    return QGuiApplication::primaryScreen()->geometry().width();
}

int TMainForm::screen_height() const
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

int TMainForm::paint_box_width() const
{
    return CalendarPaintBox->width();
}

int TMainForm::paint_box_height() const
{
    return CalendarPaintBox->height();
}

bool TMainForm::hints_checked() const
{
    return HintItm->isChecked();
}

void TMainForm::set_hints_checked(bool checked)
{
    // Setting the mark from code does not emit triggered, so HintItmClick does not run and no
    // hinter is made here. FormShow makes it once the settings are loaded.
    HintItm->setChecked(checked);
}
