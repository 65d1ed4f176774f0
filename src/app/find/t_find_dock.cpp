// The find panel's dock and its rows: see the header.
#include "app/find/t_find_dock.h"

#include "app/find/fold_for_search.h"
#include "app/find/t_find_panel.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <exception>

t_find_dock::t_find_dock(const t_find_host& host, const t_clock& clock, bool time_24_hour)
    : host_(host), model_(std::make_unique<t_find_model>(clock, time_24_hour))
{
    dock_ = new QDockWidget(tr("Find"), &host.window);
    dock_->setObjectName(QStringLiteral("FindDock"));
    dock_->setFeatures(QDockWidget::DockWidgetClosable);
    dock_->setAllowedAreas(Qt::BottomDockWidgetArea);
    panel_ = new t_find_panel(*model_, dock_);
    dock_->setWidget(panel_);
    dock_->setFocusProxy(panel_);
    host.window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    connect(panel_, &t_find_panel::block_chosen, this, &t_find_dock::PanelBlockChosen);
    connect(panel_, &t_find_panel::closed, this, &t_find_dock::PanelClosed);
    connect(dock_, &QDockWidget::visibilityChanged, this, &t_find_dock::DockVisibilityChanged);
    agenda_timer_ = new QTimer(this);
    agenda_timer_->setInterval(agenda_check_ms);
    connect(agenda_timer_, &QTimer::timeout, this, [this] { model_->drop_ended(); });
    connect(&host.find_item, &QAction::triggered, this, &t_find_dock::FindItmClick);
}

// The dock goes first, with the panel and its list that show the model's rows.
t_find_dock::~t_find_dock()
{
    if (rebuild_thread_.joinable())
        rebuild_thread_.join();
    delete dock_;
}

void t_find_dock::FindItmClick()
{
    const bool first = !opened_before_;
    opened_before_ = true;
    // Ready before it shows: a screen reader hears the query line, not a row from before.
    panel_->open();
    dock_->show();
    // A quarter of the window at first, so the calendar keeps most of it; the user's own
    // height afterwards.
    if (first)
        host_.window.resizeDocks({dock_}, {std::max(min_rows_height, host_.window.height() / 4)},
                                 Qt::Vertical);
    dock_->raise();
    panel_->open();
}

bool t_find_dock::has_focus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && dock_->isVisible() && (focus == dock_ || dock_->isAncestorOf(focus));
}

void t_find_dock::rebuild(const t_mess_list& list)
{
    store_changing();
    if (list.count() < rebuild_aside_from)
    {
        model_->rebuild(list);
        return;
    }
    // Meanwhile the rows shown read their texts from the store they will be made from: the one
    // they were made from may be gone.
    model_->read_from(list);
    rebuilding_ = true;
    rebuild_thread_ = std::thread(
        [this, &list]
        {
            try
            {
                t_find_index index(search_fold());
                index.rebuild(list);
                rebuilt_.emplace(std::move(index));
            }
            catch (const std::exception&)
            {
                rebuilt_.reset(); // the rows stay as they were; the calendar is not affected
            }
            QMetaObject::invokeMethod(
                this, [this] { take_rebuilt(); }, Qt::QueuedConnection);
        });
}

void t_find_dock::store_changing()
{
    take_rebuilt();
}

void t_find_dock::take_rebuilt()
{
    if (!rebuilding_)
        return;
    rebuild_thread_.join();
    rebuilding_ = false;
    if (rebuilt_)
        model_->rebuild(std::move(*rebuilt_));
    rebuilt_.reset();
    host_.calendar.update(); // the description counts the blocks inside again
}

void t_find_dock::entered(const t_mess_list& list, const t_mess_key& key, bool added)
{
    take_rebuilt();
    if (added)
        model_->added(list[list.count() - 1]);
    else
        model_->removed(key);
}

std::optional<std::size_t> t_find_dock::blocks_inside(const t_mess_key& key) const
{
    if (rebuilding_)
        return std::nullopt;
    return model_->blocks_inside(key);
}

void t_find_dock::PanelBlockChosen(unsigned level, const t_mess_key& key)
{
    // The focus stays in the panel: a reader hears where the calendar went from the paint.
    if (host_.announce_calendar)
        host_.announce_calendar();
    if (!host_.show_block(key, level))
        host_.calendar.update(); // not moved: the paint announces where it is all the same
}

void t_find_dock::PanelClosed()
{
    dock_->hide();
}

void t_find_dock::DockVisibilityChanged(bool visible)
{
    if (visible)
        agenda_timer_->start();
    else
        agenda_timer_->stop();
    if (visible || !host_.window.isVisible())
        return;
    if (host_.edit_line.isVisible())
        host_.edit_line.setFocus(Qt::OtherFocusReason);
    else
        host_.calendar.setFocus(Qt::OtherFocusReason);
}
