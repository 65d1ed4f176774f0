// The about box and the program icon: the icon loads in every size from the resources, the
// box shows it, and Enter or Esc closes the box.
#include "app/TAboutForm.h"
#include "app/t_program_icon.h"

#include <QLabel>
#include <QtTest>

class TAboutForm_test : public QObject
{
    Q_OBJECT

private slots:
    void program_icon_loads_in_every_size_data();
    void program_icon_loads_in_every_size();
    void shows_the_icon_and_the_product_name();
    void closes_with_enter_or_esc_data();
    void closes_with_enter_or_esc();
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
    QCOMPARE(form.minimumSize(), form.maximumSize()); // a fixed border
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

QTEST_MAIN(TAboutForm_test)
#include "TAboutForm_test.moc"
