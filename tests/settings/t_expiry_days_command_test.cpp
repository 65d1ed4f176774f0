// The Expiry Days command: the whole-number rule, the 0..60 range and the ask-again loop.
#include "settings/t_expiry_days_command.h"
#include "support/fake_dialogs.h"

#include <QtTest>

namespace
{
const std::string caption = "Expiry Days";
const std::string prompt = "Enter how many days to keep old messages: ";
const std::string refusal = "Must be a number between 0 and 60 - please try again.";
// Has to stay outside 0 to 60, or it could not be told from an accepted number of days.
constexpr int refused = -1000; // marks a row whose text is refused
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name without that ending.
class t_expiry_days_command_test : public QObject
{
    Q_OBJECT

private slots:
    void whole_number_reading_data();
    void whole_number_reading();
    void entry_accepted_or_refused_data();
    void entry_accepted_or_refused();
    void cancel_on_the_first_box_leaves_at_once();
    void cancel_after_a_refusal_brings_the_box_back();
    void several_refusals_each_keep_their_text();
};

// The rows fix the rule: blanks or a tab may lead, then come decimal digits with an optional sign,
// or a dollar and hex digits, and nothing may follow. The value must fit an int. Negative numbers
// are valid here because the 0 to 60 range belongs to the command. In refused rows the value 0 is
// a filler.
void t_expiry_days_command_test::whole_number_reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("leading blanks") << "   7" << true << 7;
    QTest::newRow("leading tab") << "\t7" << true << 7;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("minus") << "-12" << true << -12;
    QTest::newRow("minus zero") << "-0" << true << 0;
    // 1 * 16 + 15 = 31.
    QTest::newRow("hex upper") << "$1F" << true << 31;
    QTest::newRow("hex lower") << "$ff" << true << 255;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("hex largest") << "$7FFFFFFF" << true << 2147483647;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999999" << false << 0;
    // One more than 32 bits can hold; a reading that wrapped round would give 0 and wrongly accept
    // it.
    QTest::newRow("hex too large") << "$100000000" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("trailing blank") << "7 " << false << 0;
    QTest::newRow("trailing word") << "7 days" << false << 0;
    QTest::newRow("letter after") << "7x" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("sign before dollar") << "-$1F" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("hex digits without dollar") << "1F" << false << 0;
    QTest::newRow("c-style hex") << "0x10" << false << 0;
    QTest::newRow("decimal point") << "7.0" << false << 0;
}

void t_expiry_days_command_test::whole_number_reading()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto number = parse_whole_number(text.toStdString());
    QCOMPARE(number.has_value(), valid);
    // A refused text has no number to dereference, so the value is compared only in valid rows.
    if (valid)
        QCOMPARE(*number, value);
}

void t_expiry_days_command_test::entry_accepted_or_refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("days"); // `refused` when the entry must be refused
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("sixty") << "60" << 60;
    QTest::newRow("leading blanks") << "  7" << 7;
    QTest::newRow("hex") << "$1F" << 31;
    // 3 * 16 + 12 = 60, the upper limit; $3D below is 61 and just past it.
    QTest::newRow("hex sixty") << "$3C" << 60;
    // This reads as a whole number and is refused only by the range.
    QTest::newRow("minus one") << "-1" << refused;
    QTest::newRow("sixty-one") << "61" << refused;
    QTest::newRow("hex sixty-one") << "$3D" << refused;
    QTest::newRow("trailing blank") << "7 " << refused;
    QTest::newRow("trailing word") << "7x" << refused;
    QTest::newRow("empty") << "" << refused;
}

// A refused entry shows the message and brings the box back holding that very text; the
// valid entry that follows ends the loop. An accepted entry asks once and says nothing.
void t_expiry_days_command_test::entry_accepted_or_refused()
{
    QFETCH(QString, text);
    QFETCH(int, days);
    t_settings settings;
    // 12 differs from the default 7 and from the fallback answer 5, so the first box must have
    // taken its text from the settings.
    settings.expiry_days = 12;
    fake_dialogs dialogs;
    // The "5" is used only when the row's text is refused; an accepted entry never gets to it.
    dialogs.input_answers = {text.toStdString(), "5"};

    QVERIFY(expiry_days_click(settings, dialogs));

    QCOMPARE(dialogs.input_calls.front().caption, caption);
    QCOMPARE(dialogs.input_calls.front().prompt, prompt);
    QCOMPARE(dialogs.input_calls.front().text, std::string("12"));
    if (days == refused)
    {
        QCOMPARE(dialogs.input_calls.size(), std::size_t{2});
        QCOMPARE(dialogs.message_calls.size(), std::size_t{1});
        QCOMPARE(dialogs.message_calls[0].text, refusal);
        // Compared with the raw text, so "7 " must come back with its trailing blank and the empty
        // entry as empty.
        QCOMPARE(dialogs.input_calls[1].text, text.toStdString());
        QCOMPARE(dialogs.input_calls[1].caption, caption);
        QCOMPARE(settings.expiry_days, 5);
    }
    else
    {
        QCOMPARE(dialogs.input_calls.size(), std::size_t{1});
        QVERIFY(dialogs.message_calls.empty());
        QCOMPARE(settings.expiry_days, days);
    }
}

void t_expiry_days_command_test::cancel_on_the_first_box_leaves_at_once()
{
    t_settings settings;
    fake_dialogs dialogs;
    dialogs.input_answers = {std::nullopt};

    QVERIFY(!expiry_days_click(settings, dialogs));

    QCOMPARE(dialogs.input_calls.size(), std::size_t{1});
    // Untouched settings hold 7 days, and the box opens on that.
    QCOMPARE(dialogs.input_calls[0].text, std::string("7"));
    QVERIFY(dialogs.message_calls.empty());
    QCOMPARE(settings.expiry_days, 7);
}

void t_expiry_days_command_test::cancel_after_a_refusal_brings_the_box_back()
{
    t_settings settings;
    fake_dialogs dialogs;
    // 61 is refused, the two cancels each bring the box back, and 30 ends the loop. Cancel leaves
    // the command only while nothing has been refused yet.
    dialogs.input_answers = {"61", std::nullopt, std::nullopt, "30"};

    QVERIFY(expiry_days_click(settings, dialogs));

    QCOMPARE(dialogs.input_calls.size(), std::size_t{4});
    for (std::size_t i = 1; i < 4; ++i)
        QCOMPARE(dialogs.input_calls[i].text, std::string("61"));
    QCOMPARE(dialogs.message_calls.size(), std::size_t{1}); // Cancel itself is not refused
    QCOMPARE(settings.expiry_days, 30);
}

void t_expiry_days_command_test::several_refusals_each_keep_their_text()
{
    t_settings settings;
    fake_dialogs dialogs;
    // "abc" is not a number and "99" is one out of range, yet both are refused with a message. "
    // 0" reads as 0 and is accepted.
    dialogs.input_answers = {"abc", "99", "  0"};

    QVERIFY(expiry_days_click(settings, dialogs));

    QCOMPARE(dialogs.input_calls.size(), std::size_t{3});
    QCOMPARE(dialogs.input_calls[1].text, std::string("abc"));
    // The box holds the latest refused text, not the first.
    QCOMPARE(dialogs.input_calls[2].text, std::string("99"));
    QCOMPARE(dialogs.message_calls.size(), std::size_t{2});
    QCOMPARE(settings.expiry_days, 0);
}

// Makes a main without an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(t_expiry_days_command_test)
#include "t_expiry_days_command_test.moc"
