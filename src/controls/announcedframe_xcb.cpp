// The frame a window manager on X announces for a window not yet mapped.
#include "placement.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lampiro {

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbReply<Reply> owned(Reply *reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atom(xcb_connection_t *connection, xcb_intern_atom_cookie_t asked)
{
    const auto reply = owned(xcb_intern_atom_reply(connection, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Up to `count` 32-bit values of a window's property; fewer where it holds fewer or none.
std::vector<std::uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type, std::uint32_t count)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, count), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace

std::optional<QMargins> announcedFrame(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // All asked at once, so that a desktop without a window manager waits for two round trips.
    const auto treeAsked = xcb_query_tree(connection, id);
    const auto supportedAsked = askAtom(connection, "_NET_SUPPORTED");
    const auto requestAsked = askAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsAsked = askAtom(connection, "_NET_FRAME_EXTENTS");
    const auto tree = owned(xcb_query_tree_reply(connection, treeAsked, nullptr));
    const xcb_atom_t supportedName = atom(connection, supportedAsked);
    const xcb_atom_t request = atom(connection, requestAsked);
    const xcb_atom_t extents = atom(connection, extentsAsked);
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;

    // Only a window manager that says it answers is asked; without one nothing would answer.
    const auto supported = property(connection, root, supportedName, XCB_ATOM_ATOM, 1024);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The answer is a property on our window. Qt's own thread reads the connection's events,
    // so the property is read until it is there; a window manager answers within milliseconds.
    for (const QDeadlineTimer patience(250);; QThread::msleep(2)) {
        const auto frame = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4)  // left, right, top, bottom
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        if (patience.hasExpired())
            return std::nullopt;
    }
}

}  // namespace lampiro
