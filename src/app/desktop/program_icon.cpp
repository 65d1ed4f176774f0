// The program's icon from the PNG renderings of resources/horavex.svg in the resources; they
// need no SVG support in the Qt installation.
#include "app/desktop/program_icon.h"

// The resources live in a static library, where nothing else would pull them into the program;
// the registration must be named outside any namespace.
static void register_resources()
{
    Q_INIT_RESOURCE(horavex);
}

QIcon program_icon()
{
    static const bool registered = (register_resources(), true);
    (void)registered;
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/horavex-%1.png").arg(size), QSize(size, size));
    return icon;
}
