// Brings a window in front of the user: out of the minimised state, shown, raised and made
// active, together with the modal window open over it, if any.
#pragma once

class QWidget;

void bring_to_front(QWidget& window);
