// A one-line label for a text that may be longer than the room it is given, such as a file's
// full path: it keeps the whole text (text() returns it unchanged) and shows as much as fits,
// with an ellipsis in the middle, so its layout never has to widen the window for it.
#pragma once

#include <QLabel>

class t_elided_label : public QLabel
{
    Q_OBJECT

public:
    explicit t_elided_label(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
