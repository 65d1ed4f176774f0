// The about box and the program icon: the icon loads in every size from the resources, the
// box shows it, Enter or Esc closes the box, and the box is laid out at the desktop's font
// and at a larger one.
#include "app/desktop/TAboutForm.h"
#include "app/desktop/program_icon.h"
#include "support/layout_checks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace
{
// The design's client area, in pixels at 96 pixels per inch, and its font's height.
const QSize design_size(252, 275);
constexpr int design_dpi = 96;
constexpr double design_font_pixels = 11;
} // namespace

class TAboutForm_test : public QObject
{
    Q_OBJECT

private slots:
    void program_icon_loads_in_every_size_data();
    void program_icon_loads_in_every_size();
    void shows_the_icon_and_the_product_name();
    void tells_the_licence_and_no_invented_address();
    void closes_with_enter_or_esc_data();
    void closes_with_enter_or_esc();
    void laid_out_at_the_desktop_font_data();
    void laid_out_at_the_desktop_font();
    void follows_the_desktop_font_while_open();
};

void TAboutForm_test::program_icon_loads_in_every_size_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TAboutForm_test::program_icon_loads_in_every_size()
{
    QFETCH(int, size);
    const QIcon icon = program_icon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The face of the icon is the block yellow; its rounded-off corners are see-through.
    const QColor face = image.pixelColor(size / 4, size / 2);
    QVERIFY2(face.red() > 240 && face.green() > 240 && face.blue() < 16,
             qPrintable(face.name(QColor::HexArgb)));
    QVERIFY(image.pixelColor(0, 0).alpha() < 8);
}

void TAboutForm_test::shows_the_icon_and_the_product_name()
{
    TAboutForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("About"));
    auto* icon = form.findChild<QLabel*>(QStringLiteral("AboutIcon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("ProductLabel"))->text(),
             QStringLiteral("Horavex"));
    // The version line is spread out letter by letter; a screen reader gets it whole, and both
    // carry the build's own version.
    const auto* version = form.findChild<QLabel*>(QStringLiteral("VersionLabel"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("V e r s i o n    1 . 0 1"));
    QCOMPARE(version->accessibleName(), QStringLiteral("Version 1.01"));
    QCOMPARE(version->accessibleName(), QStringLiteral("Version " HORAVEX_VERSION));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // a fixed border
}

// A GPL program reserves no rights, and the box names no address the program does not have;
// its OK button is the desktop's.
void TAboutForm_test::tells_the_licence_and_no_invented_address()
{
    TAboutForm form;
    QString all;
    for (const QLabel* label : form.findChildren<QLabel*>())
        all += label->text() + QLatin1Char('\n');
    QVERIFY2(all.contains(QStringLiteral("GNU GPL, version 3 or later")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("no warranty")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("rights reserved"), Qt::CaseInsensitive),
             qPrintable(all));
    QVERIFY2(!all.contains(QLatin1Char('@')), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("example.")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("www.")), qPrintable(all));
    auto* box = form.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QCOMPARE(box->button(QDialogButtonBox::Ok),
             form.findChild<QPushButton*>(QStringLiteral("OKBitBtn")));
}

void TAboutForm_test::closes_with_enter_or_esc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TAboutForm_test::closes_with_enter_or_esc()
{
    QFETCH(int, key);
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key(key));
    QVERIFY(!form.isVisible());
}

void TAboutForm_test::laid_out_at_the_desktop_font_data()
{
    QTest::addColumn<double>("font_factor");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font twice as large") << 2.0;
}

void TAboutForm_test::laid_out_at_the_desktop_font()
{
    QFETCH(double, font_factor);
    const layout_checks::scaled_application_font font(font_factor);
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    VERIFY_NO_LAYOUT_FAULTS(layout_checks::crossing_frame_lines(form));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::outside_the_window(form));
    VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(form));
    const QSize least = design_size * (form.logicalDpiY() / double(design_dpi));
    QVERIFY2(form.width() >= least.width() && form.height() >= least.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(form.width()).arg(form.height())));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // a fixed border
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("IconBevel"))->size(),
             form.findChild<QPushButton*>(QStringLiteral("OKBitBtn"))->size());

    // The box's own font is the desktop's; the captions keep the design's proportion to it.
    const int form_pixels = QFontInfo(QApplication::font()).pixelSize();
    QCOMPARE(QFontInfo(form.font()).pixelSize(), form_pixels);
    auto* rights = form.findChild<QLabel*>(QStringLiteral("RightsLabel"));
    QCOMPARE(QFontInfo(rights->font()).pixelSize(), form_pixels);
    const auto caption_pixels = [&](const char* name)
    { return QFontInfo(form.findChild<QWidget*>(QString::fromLatin1(name))->font()).pixelSize(); };
    QVERIFY(qAbs(caption_pixels("ProductLabel") - form_pixels * 28 / design_font_pixels) <= 1);
    QVERIFY(qAbs(caption_pixels("OKBitBtn") - form_pixels * 12 / design_font_pixels) <= 1);
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("ProductLabel"))->font().bold());

    // The rights line is wrapped over three lines, as designed.
    const int wrapped_height = rights->heightForWidth(rights->width());
    QVERIFY(wrapped_height <= 3 * rights->fontMetrics().lineSpacing());
    QVERIFY(wrapped_height > 2 * rights->fontMetrics().lineSpacing());
}

void TAboutForm_test::follows_the_desktop_font_while_open()
{
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize at_default = form.size();
    const int product_pixels =
        QFontInfo(form.findChild<QLabel*>(QStringLiteral("ProductLabel"))->font()).pixelSize();
    {
        const layout_checks::scaled_application_font font(2.0);
        QTRY_VERIFY(form.width() > at_default.width() * 3 / 2);
        QTRY_VERIFY(form.height() > at_default.height() * 3 / 2);
        QVERIFY(
            QFontInfo(form.findChild<QLabel*>(QStringLiteral("ProductLabel"))->font()).pixelSize() >
            product_pixels * 3 / 2);
        // The layouts settle over a few rounds of posted events.
        QTRY_VERIFY(layout_checks::crossing_frame_lines(form).isEmpty());
        VERIFY_NO_LAYOUT_FAULTS(layout_checks::squeezed_components(form));
    }
    QTRY_COMPARE(form.size(), at_default);
}

QTEST_MAIN(TAboutForm_test)
#include "TAboutForm_test.moc"
