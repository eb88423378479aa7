// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupProbe.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// xcb replies and events are malloc'd, so this pointer frees them with std::free. A null raw
// pointer stays empty.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // With only_if_exists 0, the server creates the atom when it is missing. A failed request
    // yields XCB_ATOM_NONE.
    const auto answer = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name)
{
    // Reads at most 1024 32-bit units, that is 4096 bytes, of any type. Longer values are cut.
    const auto answer = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    // Only 8-bit data is text. A missing property or any other format gives an empty string.
    if (!answer || answer->format != 8)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(answer.get())),
                       static_cast<size_t>(xcb_get_property_value_length(answer.get())));
}

// The title as a window manager would show it: the UTF-8 name when set, the old name otherwise.
std::string title(xcb_connection_t *connection, xcb_window_t window)
{
    const std::string modern = property(connection, window, atom(connection, "_NET_WM_NAME"));
    // An empty UTF-8 name also falls back to WM_NAME.
    return modern.empty() ? property(connection, window, XCB_ATOM_WM_NAME) : modern;
}

// Whether the window's contents hold more than one pixel value. The server clears a newly mapped
// window to a single background colour; only the program's own drawing brings a second one.
bool showsDrawing(xcb_connection_t *connection, xcb_window_t window)
{
    const auto geometry =
        reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return false;
    // Fetches the whole window with all planes.
    const auto image = reply(xcb_get_image_reply(connection,
                                                 xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                               0, 0, geometry->width, geometry->height, ~0u),
                                                 nullptr));
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // Whole 4-byte pixels are compared when the length allows, otherwise single bytes. For
    // example, a 100 by 50 window at 32 bits gives 20000 bytes, so step is 4 and each pixel is
    // compared with the first.
    const int step = length % 4 == 0 ? 4 : 1;
    // Stops at the first pixel that differs from pixel 0. A window of one pixel or none gives
    // false.
    for (int i = step; i + step <= length; i += step) {
        if (std::memcmp(data, data + i, static_cast<size_t>(step)) != 0)
            return true;
    }
    return false;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Watches the root window from before the fork, starts the command in folder, and loops until the
// window titled m_title has been mapped and then painted, the child ends, or timeout passes. The
// child is then stopped and its peak memory taken.
StartupProbe::Result StartupProbe::run(const std::vector<std::string> &command, const std::string &folder,
                                       std::chrono::milliseconds timeout)
{
    Result result;
    if (command.empty()) {
        result.error = "no program given";
        return result;
    }
    // The connection is closed on every return.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owner(xcb_connect(nullptr, nullptr),
                                                                       &xcb_disconnect);
    xcb_connection_t *connection = owner.get();
    if (xcb_connection_has_error(connection)) {
        result.error = "cannot reach the X server (DISPLAY)";
        return result;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        result.error = "the X server has no Damage extension";
        return result;
    }
    // The Damage extension must be told the client's version before it is used; the reply is only
    // waited for and dropped.
    reply(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // Watch the creation and mapping of every top-level window, from before the program starts.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Substructure notify on the root window brings a CreateNotify and a MapNotify for each of its
    // children.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // The round trip ensures the event mask is in effect before the program starts, so no early
    // window is missed.
    reply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    // The pointers point into command's strings, which outlive the exec. execvp takes non-const
    // pointers but does not write through them.
    std::vector<char *> arguments;
    for (const std::string &argument : command)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);

    // Taken before fork, so the times include the process start.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        result.error = "cannot start a process";
        return result;
    }
    if (child == 0) {
        // Exit 126 when the folder cannot be entered and 127 when exec fails. The parent reports
        // either one as the program having ended before painting.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }

    xcb_window_t target = XCB_WINDOW_NONE;
    bool painted = false;
    bool ended = false;
    int status = 0;
    const auto deadline = start + timeout;
    while (!painted && !ended && std::chrono::steady_clock::now() < deadline) {
        // Drains every queued event without blocking.
        while (!painted) {
            const auto event = reply(xcb_poll_for_event(connection));
            if (!event)
                break;
            // Masking clears the bit that marks events sent with SendEvent.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event.get());
                // A damage object goes on every new top-level window, because which window will be
                // the target is only known later, from its title at mapping.
                if (created->parent == root)
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            } else if (type == XCB_MAP_NOTIFY && target == XCB_WINDOW_NONE) {
                // Only the first mapped window with the wanted title becomes the target. Its time
                // is taken when the event is handled.
                const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
                const double at = millisecondsSince(start);
                if (title(connection, mapped->window) == m_title) {
                    target = mapped->window;
                    result.shownMs = at;
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && target != XCB_WINDOW_NONE) {
                const auto *drawn = reinterpret_cast<const xcb_damage_notify_event_t *>(event.get());
                const double at = millisecondsSince(start);
                // The server's clearing of the new window to its background also raises damage. It
                // counts only once the image holds a second pixel value.
                if (drawn->drawable == target && showsDrawing(connection, target)) {
                    result.paintedMs = at;
                    painted = true;
                }
            }
        }
        if (painted)
            break;
        // WNOHANG checks without waiting. A child reaped here gives no resource usage, but this
        // case is never ok.
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        // Waits at most 20 ms for the socket, so the deadline and the child are checked again
        // soon.
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, 20);
    }

    rusage usage{};
    if (!ended) {
        // A painted program gets SIGTERM and the chance to exit; a program that failed gets
        // SIGKILL. wait4 reaps the child and collects its ru_maxrss.
        kill(child, painted ? SIGTERM : SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    if (painted) {
        result.ok = true;
        result.maxRssKib = usage.ru_maxrss;
    } else if (ended) {
        result.error = "the program ended before its window was painted";
    } else {
        // Tells apart a window that never appeared with the title from one that appeared but
        // stayed unpainted.
        result.error = target == XCB_WINDOW_NONE ? "no window with that title was shown in time"
                                                 : "the window was shown but not painted in time";
    }
    return result;
}
