// The program's icon, for the main window and the about box.
#pragma once

#include <QIcon>

// The icon in every size the resources hold; never null once the resources are linked in.
QIcon program_icon();
