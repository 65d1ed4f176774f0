// The find panel in a dock below the calendar, hidden until Find opens it, and its rows kept
// in step with the store: rebuilt after the start-up read (a large store on a thread of its
// own, so that the window goes on painting meanwhile), and told of every entry and removal.
// A chosen row's block comes under the crosshair at the row's level; Esc closes the panel
// and hands the focus back to the edit line, or to the calendar while the edit line is hidden.
#pragma once

#include "app/find/t_find_host.h"
#include "app/find/t_find_model.h"
#include "messages/t_find_index.h"
#include "messages/t_mess_key.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <optional>
#include <thread>

class QDockWidget;
class QTimer;
class t_clock;
class t_find_panel;
class t_mess_list;

class t_find_dock : public QObject
{
    Q_OBJECT
public:
    // Stores of this many records or more are rebuilt on a thread of their own; a smaller
    // one takes a few milliseconds on the window's thread.
    static constexpr std::size_t rebuild_aside_from = 10000;

    // Docks the panel in host's window (hidden); clock gives the agenda's present moment,
    // time_24_hour the rows' hours.
    t_find_dock(const t_find_host& host, const t_clock& clock, bool time_24_hour);
    // Waits for a rebuild still running.
    ~t_find_dock() override;

    t_find_panel& panel() const { return *panel_; }
    QDockWidget& dock() const { return *dock_; }

    // The Find item: shows the panel with its query line focused and its text selected.
    void FindItmClick();
    // Whether the focus is inside the panel.
    bool has_focus() const;

    // Takes every message of list afresh. A large list is read on another thread: it must not
    // change, nor go, until store_changing() has returned.
    void rebuild(const t_mess_list& list);
    // Called before anything changes the store: waits for a rebuild still reading it, and
    // takes its rows.
    void store_changing();
    // After an entry under key: its newest record (the list's last) was added, or else all
    // of the block's records were removed.
    void entered(const t_mess_list& list, const t_mess_key& key, bool added);

    // How many blocks inside key's block hold a message; empty while the rows are being made.
    std::optional<std::size_t> blocks_inside(const t_mess_key& key) const;

private:
    void PanelBlockChosen(unsigned level, const t_mess_key& key);
    void PanelClosed();
    // The dock was hidden (by Esc or its close button): the focus goes back to the calendar.
    // While it shows, the agenda drops the blocks that have ended, once a minute.
    void DockVisibilityChanged(bool visible);
    // Takes the rows a rebuild made, once it has finished.
    void take_rebuilt();

    t_find_host host_;
    std::unique_ptr<t_find_model> model_;
    QDockWidget* dock_ = nullptr;
    t_find_panel* panel_ = nullptr;
    std::thread rebuild_thread_;
    std::optional<t_find_index> rebuilt_; // written by the thread, read after the join;
                                          // empty when the rebuild failed
    bool rebuilding_ = false;
    bool opened_before_ = false;
    QTimer* agenda_timer_ = nullptr; // runs while the dock shows
    static constexpr int agenda_check_ms = 60 * 1000;
    static constexpr int min_rows_height = 120; // the query line and a few rows
};
