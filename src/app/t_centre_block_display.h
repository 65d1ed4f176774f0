// What the button panel shows of the blocks under the crosshair after each paint: their year,
// month, day and hour in the four status labels, and the finest one's message in the edit
// line, which is shown, and given the focus, only where the paint allows an entry.
#pragma once

class QLabel;
class QLineEdit;
struct t_paint_result;

class t_centre_block_display
{
public:
    t_centre_block_display(QLabel& year, QLabel& month, QLabel& day, QLabel& hour, QLineEdit& edit);

    void show(const t_paint_result& result);

private:
    QLabel& year;
    QLabel& month;
    QLabel& day;
    QLabel& hour;
    QLineEdit& edit;
};
