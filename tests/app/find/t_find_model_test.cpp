// The find rows while the rest of a query's matches are still being found: entries and
// removals that come meanwhile, among the rows already compared, at their edge and among
// those still to be compared, end with the list a fresh find gives, the rows found so far are
// always the list's first ones, and the end of finding is signalled once.
#include "app/find/t_find_model.h"

#include "messages/t_mess_list.h"
#include "platform/t_clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <random>
#include <vector>

namespace
{
const t_date_time pinned = encode_date(2029, 6, 15) + encode_time(12, 5);
const QLocale british(QLocale::English, QLocale::UnitedKingdom);

std::vector<t_mess_key> keys_of(const t_find_model& model)
{
    std::vector<t_mess_key> keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.push_back(model.key_at(row));
    return keys;
}

// Every match of query in list, as a model made afresh lists them.
std::vector<t_mess_key> fresh(const t_clock& clock, const t_mess_list& list, const QString& query)
{
    t_find_model model(clock, false, british);
    model.rebuild(list);
    model.set_query(query);
    model.finish_finding();
    return keys_of(model);
}

// Random blocks of 2028 to 2031, most of them days, hours and quarter hours, so that some
// come again and replace the text of their block.
class t_random_entries
{
public:
    t_mess_key key()
    {
        const int level = int(random_() % 5);
        t_mess_key k{2028 + int(random_() % 4), -1, -1, -1, -1};
        if (level >= 1)
            k.mth = 1 + int(random_() % 12);
        if (level >= 2)
            k.day = 1 + int(random_() % 28);
        if (level >= 3)
            k.hr = int(random_() % 24);
        if (level >= 4)
            k.qtr_hr = int(random_() % 4) * 15;
        return k;
    }
    const char* text()
    {
        static constexpr const char* texts[] = {
            "Car service", "Dentist", "Lunch with Zoë", "Café", "Call the garage about the car",
            "Piano lesson"};
        return texts[random_() % std::size(texts)];
    }
    std::size_t below(std::size_t n) { return std::size_t(random_() % n); }

private:
    std::mt19937 random_{20290615};
};
} // namespace

class t_find_model_test : public QObject
{
    Q_OBJECT

private slots:
    void changes_while_finding_end_with_the_whole_list_data();
    void changes_while_finding_end_with_the_whole_list();
};

void t_find_model_test::changes_while_finding_end_with_the_whole_list_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("common") << QStringLiteral("car");
    QTest::newRow("rarer") << QStringLiteral("dentist");
    QTest::newRow("accents") << QStringLiteral("cafe");
    QTest::newRow("agenda") << QString();
}

void t_find_model_test::changes_while_finding_end_with_the_whole_list()
{
    QFETCH(QString, query);
    t_fixed_clock clock{pinned};
    t_random_entries random;
    t_mess_list list;
    std::vector<t_mess_key> keys; // the blocks that may hold a message, for removals
    for (int i = 0; i < 4000; ++i)
    {
        const t_mess_key k = random.key();
        list.add(t_list_itm(random.text(), k.yr, k.mth, k.day, k.hr, k.qtr_hr));
        keys.push_back(k);
    }
    t_find_model model(clock, false, british);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.rebuild(list);

    for (int round = 0; round < 12; ++round)
    {
        QSignalSpy finished(&model, &t_find_model::finding_finished);
        // The first screen alone: the rest is left to the event loop, which does not turn here.
        model.set_query(round % 2 ? query : QStringLiteral(" %1 ").arg(query));
        QVERIFY(!model.complete());
        const int first_screen = model.rowCount();
        QVERIFY(first_screen > 0);
        const t_mess_key edge = model.key_at(first_screen - 1);
        for (int change = 0; change < 40; ++change)
        {
            // Half of them near the edge of the rows found so far, the others anywhere.
            t_mess_key k = random.key();
            if (change % 2 == 0)
            {
                k = edge;
                if (change % 4 == 0 && k.qtr_hr == -1 && k.hr != -1)
                    k.qtr_hr = 15 * int(random.below(4));
            }
            if (random.below(3) == 0)
            {
                delete_mess(list, k.yr, k.mth, k.day, k.hr, k.qtr_hr);
                model.removed(k);
            }
            else
            {
                list.add(t_list_itm(random.text(), k.yr, k.mth, k.day, k.hr, k.qtr_hr));
                model.added(list[list.count() - 1]);
            }
            // The rows found so far lead the whole list.
            const std::vector<t_mess_key> shown = keys_of(model);
            const std::vector<t_mess_key> whole = fresh(clock, list, query);
            QVERIFY(shown.size() <= whole.size());
            QVERIFY(std::equal(shown.begin(), shown.end(), whole.begin()));
        }
        QCOMPARE(finished.count(), 0);
        QTRY_VERIFY(model.complete());
        QCOMPARE(finished.count(), 1);
        QVERIFY(keys_of(model) == fresh(clock, list, query));
        // Once complete, changes follow the rows at once.
        const t_mess_key k = random.key();
        list.add(t_list_itm("Car wash", k.yr, k.mth, k.day, k.hr, k.qtr_hr));
        model.added(list[list.count() - 1]);
        QVERIFY(keys_of(model) == fresh(clock, list, query));
        QCOMPARE(finished.count(), 1);
    }
}

QTEST_MAIN(t_find_model_test)
#include "t_find_model_test.moc"
