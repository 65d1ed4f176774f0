// Reading and asking for _NET_FRAME_EXTENTS through the X connection Qt opened.
#include "app/window/qt_frame_extents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Works out how wide the window manager's frame around a top-level window is, over the X
// connection Qt already holds. One entry point only reads the property the manager keeps on the
// window. The other tries that read first, then sends the manager a request and polls the same
// read until an answer or the time limit. Every failure on the way, from no X11 platform to a
// malformed reply, ends as an empty optional.
constexpr quint32 most_plausible_extent = 1023;

xcb_connection_t* x11_connection()
{
    // Null before the application object exists and on platforms other than X11, which callers
    // take as nothing known.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 1 means only if it exists: a name no client has interned gives XCB_ATOM_NONE instead of
    // a new atom.
    const auto cookie = xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name);
    // xcb allocates replies with malloc, so they are released with free; on an error the reply is
    // null.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t root_of(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<QMargins> read_extents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents)
{
    // Length counts 32-bit units, so 4 asks for the 16 bytes checked below.
    const auto cookie = xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The values are unsigned, so a negative extent such as -1 reads as 4294967295 and fails the
    // same test as one too large.
    for (int i = 0; i < 4; ++i)
        if (v[i] > most_plausible_extent)
            return std::nullopt;
    // left, right, top, bottom
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Whether the root's _NET_SUPPORTED names the atom.
bool manager_supports(xcb_connection_t* c, xcb_atom_t wanted)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const auto cookie = xcb_get_property(c, 0, root_of(c), supported, XCB_ATOM_ATOM, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and each atom takes 4, so 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}
} // namespace

std::optional<QMargins> x11_frame_extents(const QWidget& window)
{
    xcb_connection_t* c = x11_connection();
    // Without a window handle winId() would create the native window as a side effect, so this
    // test comes first.
    if (!c || !window.windowHandle())
        return std::nullopt;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    return read_extents(c, xcb_window_t(window.winId()), extents);
}

std::optional<QMargins> request_x11_frame_extents(const QWidget& window, int wait_ms)
{
    xcb_connection_t* c = x11_connection();
    if (!c || !window.windowHandle())
        return std::nullopt;
    if (auto known = x11_frame_extents(window))
        return known;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!manager_supports(c, request))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = request;
    // Goes to the root window with the substructure masks, which is how a window manager receives
    // client messages about other windows.
    xcb_send_event(c, 0, root_of(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    // Blocks the calling thread, looking at least once even when wait_ms is 0. Each look interns
    // the property's name afresh, so an atom first created by the manager's answer is still found.
    do
    {
        if (auto answer = x11_frame_extents(window))
            return answer;
        QThread::msleep(5);
    } while (waited.elapsed() < wait_ms);
    return std::nullopt;
}
