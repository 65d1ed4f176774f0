// The real main window for widget tests: a folder of its own for the program's files, a
// pinned clock, scripted dialogs and a desktop that only records, and the window shown, active
// and with its messages read. The settings file gives a window of 642 x 446 without hints, so
// the calendar's size is the same on every test machine.
#pragma once

#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "support/fake_dialogs.h"
#include "support/t_temp_folder.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// How QCOMPARE prints a key.
inline char* toString(const t_mess_key& k)
{
    return QTest::toString(
        QString("%1-%2-%3 %4:%5").arg(k.yr).arg(k.mth).arg(k.day).arg(k.hr).arg(k.qtr_hr));
}

// Counts the paints of one widget.
class paint_counter : public QObject
{
public:
    explicit paint_counter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class recording_desktop : public t_desktop
{
public:
    std::vector<std::string> viewed;
    std::vector<std::string> help_anchors;
    bool start_viewer(const std::string& file) override
    {
        viewed.push_back(file);
        return true;
    }
    bool show_help(const std::string& anchor) override
    {
        help_anchors.push_back(anchor);
        return true;
    }
};

struct main_form_harness
{
    t_temp_folder dir;
    t_fixed_clock clock;
    fake_dialogs dialogs;
    recording_desktop desktop;

    explicit main_form_harness(t_date_time now) : clock(now)
    {
        std::ofstream(dir.file("horavex.ini"), std::ios::binary)
            << "[Window]\r\nX=20\r\nY=20\r\nSize X=642\r\nSize Y=446\r\nState=0\r\n"
               "[Options]\r\nHints=0\r\nBitmapped Background=0\r\n";
    }

    // Messages in the data file, read when the window starts.
    void write_messages(const std::vector<t_list_itm>& items)
    {
        std::ofstream out(dir.file("horavex.dat"), std::ios::binary);
        for (const t_list_itm& i : items)
        {
            char key[32];
            std::snprintf(key, sizeof key, "%6d%4d%4d%4d%4d ", i.yr, i.mth, i.day, i.hr, i.qtr_hr);
            out << key << i.mess << "\r\n";
        }
    }

    std::unique_ptr<TMainForm> make_form()
    {
        t_main_form_services services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                      t_locale_info{}, &dialogs, &desktop};
        auto form = std::make_unique<TMainForm>(services);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("main window not active");
        if (!QTest::qWaitFor([&] { return form->messages_loaded(); }))
            qWarning("messages not loaded");
        paint_now(*form);
        return form;
    }

    static QPoint centre_of(const TMainForm& f)
    {
        return {f.CalendarPaintBox->width() / 2, f.CalendarPaintBox->height() / 2};
    }
    static void paint_now(TMainForm& f)
    {
        QCoreApplication::processEvents();
        f.CalendarPaintBox->repaint();
        QCoreApplication::processEvents();
    }
    // Where a real key goes: the focused control, or the window.
    static QWidget* key_target(TMainForm& f)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : &f;
    }
};
