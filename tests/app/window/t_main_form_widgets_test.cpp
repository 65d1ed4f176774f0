// The main window's controls in the desktop's font: under the German, French and American
// locales, at the default font and at twice its size, every status label is wide enough for
// every text it can show; nothing crosses a frame or is squeezed; at the default font the
// panels keep their design sizes and the paint box the height those leave it, and a larger
// font makes the bottom panel taller and the window's least size larger with it.
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "platform/captions.h"
#include "platform/qt_locale.h"
#include "support/fake_dialogs.h"
#include "support/layout_checks.h"
#include "support/t_temp_folder.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace
{
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

// Every text the centre block tracking can put into each label.
struct label_texts
{
    QStringList year, month, day, hour;
};

label_texts every_text(const t_locale_info& locale)
{
    label_texts texts;
    for (int year = 1997; year <= 2100; ++year)
        texts.year << QString::number(year);
    for (const std::string& name : locale.short_month_names)
        texts.month << QString::fromStdString(name);
    for (const std::string& name : locale.short_day_names)
        for (int day = 1; day <= 31; ++day)
            texts.day << QString::fromStdString(name) + u' ' + QString::number(day);
    for (int hr = 0; hr < 24; ++hr)
    {
        texts.hour << QString::fromStdString(hour_caption(hr, locale.time_24_hour));
        for (int minute : {0, 15, 30, 45})
            texts.hour << QString::fromStdString(qtr_hr_caption(hr, minute, locale.time_24_hour));
    }
    return texts;
}

// The texts that the label, given each of them, would show cut.
QStringList cut_texts(QLabel& label, const QStringList& texts)
{
    const QString kept = label.text();
    QStringList cut;
    for (const QString& text : texts)
    {
        label.setText(text);
        const int need =
            std::max(label.sizeHint().width(), label.fontMetrics().boundingRect(text).width());
        if (need > label.width())
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4")
                       .arg(label.objectName(), text)
                       .arg(need)
                       .arg(label.width());
    }
    label.setText(kept);
    return cut;
}
} // namespace

class t_main_form_widgets_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;
    t_fixed_clock clock{pinned};
    fake_dialogs dialogs;

    std::unique_ptr<TMainForm> make_form(const t_locale_info& locale)
    {
        t_main_form_services services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                      locale, &dialogs, nullptr};
        auto form = std::make_unique<TMainForm>(services);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        if (!QTest::qWaitFor([&] { return form->messages_loaded(); }))
            qWarning("messages not loaded");
        return form;
    }

private slots:
    void labels_hold_every_text_in_the_desktops_font_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("time_24_hour");
        QTest::addColumn<double>("font_factor");
        for (const char* locale : {"de_DE", "fr_FR", "es_ES", "en_US"})
            for (double factor : {1.0, 2.0})
                for (bool time_24_hour : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, font x%2, %3-hour")
                                                 .arg(QLatin1String(locale))
                                                 .arg(factor)
                                                 .arg(time_24_hour ? 24 : 12)))
                        << QString::fromLatin1(locale) << time_24_hour << factor;
    }

    void labels_hold_every_text_in_the_desktops_font()
    {
        QFETCH(QString, locale);
        QFETCH(bool, time_24_hour);
        QFETCH(double, font_factor);
        const layout_checks::scaled_application_font font(font_factor);
        t_locale_info info = locale_info_of(QLocale(locale));
        info.time_24_hour = time_24_hour;
        auto f = make_form(info);

        const int desktop_pixels = QFontInfo(QApplication::font()).pixelSize();
        for (const QWidget* w :
             {static_cast<const QWidget*>(f->menuBar()),
              static_cast<const QWidget*>(f->MessageEdit),
              static_cast<const QWidget*>(f->HourLabel), static_cast<const QWidget*>(f->YearLabel)})
            QCOMPARE(QFontInfo(w->font()).pixelSize(), desktop_pixels);
        QCOMPARE(f->CalendarPaintBox->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f->CalendarPaintBox->font().pointSize(), 8);

        const label_texts texts = every_text(info);
        QStringList cut = cut_texts(*f->YearLabel, texts.year);
        cut << cut_texts(*f->MonthLabel, texts.month) << cut_texts(*f->DayLabel, texts.day)
            << cut_texts(*f->HourLabel, texts.hour);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        f->MessageEdit->show(); // the paint may have hidden it; its place is kept either way
        VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(*f));
        VERIFY_NO_LAYOUT_FAULTS(layout_checks::outside_the_window(*f));
        VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(*f));
    }

    // At the default font the bottom panel is as designed, so the paint box has the height it
    // always had beside the menu bar; a larger font makes the panels larger, and the window's
    // least size is twice the status panel's width and three times the bottom panel's height.
    void panels_keep_their_design_sizes_at_the_default_font_data()
    {
        QTest::addColumn<double>("font_factor");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("twice the default font") << 2.0;
    }

    void panels_keep_their_design_sizes_at_the_default_font()
    {
        QFETCH(double, font_factor);
        const layout_checks::scaled_application_font font(font_factor);
        auto f = make_form(t_locale_info{});
        f->resize(642, 446);
        QCoreApplication::processEvents();
        const int panel_height = f->ButtonPanel->height();
        if (font_factor == 1.0)
        {
            QCOMPARE(panel_height, 57);
            QCOMPARE(f->DateTimePanel->size(), QSize(205, 25));
            QCOMPARE(f->MessageEdit->geometry().left(), 3);
            QCOMPARE(f->MessageEdit->geometry().top(), 4);
            QCOMPARE(f->DateTimePanel->y(), 28);
        }
        else
        {
            QVERIFY2(panel_height > 57, qPrintable(QString::number(panel_height)));
            QVERIFY(f->DateTimePanel->height() > 25);
            QVERIFY(f->DateTimePanel->width() > 205);
        }
        // The calendar takes everything between the menu bar and the bottom panel, inside the
        // calendar panel's bevel and margin.
        QCOMPARE(f->CalendarPaintBox->height(),
                 f->height() - f->menuBar()->height() - panel_height - 4);
        QCOMPARE(f->CalendarPaintBox->width(), f->width() - 4);
        const QSize least(2 * f->DateTimePanel->width(), 3 * panel_height);
        QCOMPARE(f->minimumSize(), least);
        f->resize(100, 50);
        QCoreApplication::processEvents();
        QCOMPARE(f->size(), least);
        QCOMPARE(f->DateTimePanel->x(), f->width() / 2 - f->DateTimePanel->width() / 2);
        QVERIFY(f->DateTimePanel->geometry().top() > f->MessageEdit->geometry().bottom());
        QVERIFY(f->ButtonPanel->contentsRect().contains(f->DateTimePanel->geometry()));
    }

    // The desktop's font changes while the window is open (a setting of the desktop): the
    // window takes the sizes a window opened in that font has, and goes back with the font.
    void a_font_change_refits_the_open_window()
    {
        struct t_sizes
        {
            QSize status;
            int button_panel_height;
            QSize least;
            bool operator==(const t_sizes&) const = default;
        };
        const auto sizes_of = [](const TMainForm& form) {
            return t_sizes{form.DateTimePanel->size(), form.ButtonPanel->height(),
                           form.minimumSize()};
        };
        const t_locale_info info = locale_info_of(QLocale(QStringLiteral("de_DE")));
        auto f = make_form(info);
        f->resize(642, 446);
        QCoreApplication::processEvents();
        const t_sizes at_first = sizes_of(*f);
        t_sizes fresh;
        {
            const layout_checks::scaled_application_font font(2.0);
            QCoreApplication::processEvents();
            fresh = sizes_of(*make_form(info));
            const t_sizes refitted = sizes_of(*f);
            QVERIFY(fresh.status.width() > at_first.status.width());
            QCOMPARE(refitted.status, fresh.status);
            QCOMPARE(refitted.button_panel_height, fresh.button_panel_height);
            QCOMPARE(refitted.least, fresh.least);
            QVERIFY(f->width() >= refitted.least.width());
            const label_texts texts = every_text(info);
            QStringList cut = cut_texts(*f->MonthLabel, texts.month);
            cut << cut_texts(*f->DayLabel, texts.day) << cut_texts(*f->HourLabel, texts.hour);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
            f->MessageEdit->show();
            VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(*f));
        }
        QCoreApplication::processEvents();
        QVERIFY(sizes_of(*f) == at_first);
    }
};

QTEST_MAIN(t_main_form_widgets_test)
#include "t_main_form_widgets_test.moc"
