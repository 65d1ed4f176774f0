// A status box for a screen reader: see the header.
#include "app/access/t_status_label_accessible.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace
{
constexpr const char* status_property = "horavex_status_box";
} // namespace

t_status_label_accessible::t_status_label_accessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QString t_status_label_accessible::shown() const
{
    return static_cast<const QLabel*>(widget())->text();
}

QString t_status_label_accessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shown();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return shown();
    return QAccessibleWidget::text(t);
}

void* t_status_label_accessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void t_status_label_accessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString t_status_label_accessible::text(int startOffset, int endOffset) const
{
    const QString all = shown();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int t_status_label_accessible::characterCount() const
{
    return int(shown().size());
}

// The label draws its text in one line, centred: the cell of a character in screen pixels.
QRect t_status_label_accessible::characterRect(int offset) const
{
    const QString all = shown();
    if (offset < 0 || offset >= all.size())
        return {};
    const auto* label = static_cast<const QLabel*>(widget());
    const QFontMetrics metrics(label->font());
    const QRect inside = label->contentsRect();
    const int left = inside.left() + (inside.width() - metrics.horizontalAdvance(all)) / 2;
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    const QRect cell(left + metrics.horizontalAdvance(all.left(offset)), top,
                     metrics.horizontalAdvance(all.at(offset)), metrics.height());
    return QRect(label->mapToGlobal(cell.topLeft()), cell.size());
}

int t_status_label_accessible::offsetAtPoint(const QPoint& point) const
{
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

QString t_status_label_accessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

QAccessibleInterface* t_status_label_accessible::factory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object);
        label && label->property(status_property).toBool())
        return new t_status_label_accessible(label);
    return nullptr;
}

void t_status_label_accessible::mark(QLabel* label)
{
    label->setProperty(status_property, true);
    // A label announces its text as it is set, and Qt keeps the interface it made for that:
    // one made before the mark goes, so that the next one asked for is this one.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
    if (face && !dynamic_cast<t_status_label_accessible*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}
