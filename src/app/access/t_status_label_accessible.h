// What a screen reader is told about a box of the status panel below the calendar: a static
// text named after what it shows ("Year", "Time") whose value and text are what it shows now
// ("2031", "10:45 am"), read through the text interface as in any text a reader reviews.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QLabel;
class QObject;
class QWidget;

class t_status_label_accessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit t_status_label_accessible(QLabel* label);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface over the label's text, which takes no selection and no caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Gives a t_status_label_accessible for a label that mark made a status box, else nothing.
    static QAccessibleInterface* factory(const QString& class_name, QObject* object);
    // Makes label a status box for the factory, before the window is first shown.
    static void mark(QLabel* label);

private:
    QString shown() const;
};
