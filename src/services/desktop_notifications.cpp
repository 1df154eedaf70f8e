/*
 * Posts and withdraws desktop notifications through D-Bus calls, and keeps the ids of posted ones
 * in a text file that outlives the process. Each post or withdrawal opens its own session-bus
 * connection, sends one call, blocks for the answer and drops the connection. ShowAndRemember
 * appends the id the service returned; CloseRemembered, possibly in a later run, reads the ids
 * back and closes them one by one. Failures travel up as text in `error` and end as a log line.
 */
#include "services/desktop_notifications.hpp"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/device.hpp"
#include "engine/log.hpp"

namespace Halvo::Notification {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kReplyMillis = 3000;

// libdbus wants a private connection closed before its last reference is dropped. A shared
// connection must not be closed like this, so the deleter suits only what Connect returns.
struct ConnectionCloser {
    void operator()(DBusConnection* c) const {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A private connection, so that nothing of ours stays on the bus after the call.
Connection Connect(std::string& error) {
    DBusError err;
    dbus_error_init(&err);
    // The address is read afresh each time (libdbus would keep the first one it saw).
    DBusConnection* c = nullptr;
    // An empty variable counts as unset. A connection opened by address must be registered by hand
    // before the bus accepts other calls; dbus_bus_get_private does that itself.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        c = dbus_connection_open_private(address, &err);
        if (c && !dbus_bus_register(c, &err)) {
            dbus_connection_close(c);
            dbus_connection_unref(c);
            c = nullptr;
        }
    } else {
        c = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    }
    if (!c) {
        error = std::string("no session bus: ") + (err.message ? err.message : "unknown");
        dbus_error_free(&err);
        return nullptr;
    }
    // dbus_bus_get_private turns exit-on-disconnect on, which would end the whole game if the bus
    // went away.
    dbus_connection_set_exit_on_disconnect(c, false);
    return Connection(c);
}

// Blocks the calling thread for up to 3000 ms. libdbus turns an error answer into a null reply
// with `err` filled, so a non-null result means the service accepted the call.
Message Call(DBusConnection* c, DBusMessage* m, std::string& error) {
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, m, kReplyMillis, &err);
    if (!reply) {
        error = std::string("notification service: ") + (err.message ? err.message : "no reply");
        dbus_error_free(&err);
    }
    return Message(reply);
}

}  // namespace

std::optional<uint32_t> PostOnSessionBus(const DesktopNotice& notice, std::string& error) {
    Connection c = Connect(error);
    if (!c) return std::nullopt;
    Message m(dbus_message_new_method_call(kService, kPath, kInterface, "Notify"));
    if (!m) return (error = "out of memory"), std::nullopt;
    const char* app = notice.appName.c_str();
    const char* icon = notice.icon.c_str();
    const char* summary = notice.summary.c_str();
    const char* body = notice.body.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = -1;  // the service's own
    DBusMessageIter args, actions, hints;
    // The appends must follow the signature of Notify, susssasa{sv}i, in this order. Values are
    // passed by address, for strings the address of the char pointer, hence the locals above.
    dbus_message_iter_init_append(m.get(), &args);
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // No actions or hints are sent, but both empty arrays must still be written or the signature
    // would not match.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!ok) return (error = "out of memory"), std::nullopt;
    Message reply = Call(c.get(), m.get(), error);
    if (!reply) return std::nullopt;
    dbus_uint32_t id = 0;
    DBusError err;
    dbus_error_init(&err);
    if (!dbus_message_get_args(reply.get(), &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        error = std::string("notification service: odd reply: ") +
                (err.message ? err.message : "no id");
        dbus_error_free(&err);
        return std::nullopt;
    }
    return id;
}

bool CloseOnSessionBus(uint32_t id, std::string& error) {
    Connection c = Connect(error);
    if (!c) return false;
    Message m(dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification"));
    dbus_uint32_t value = id;
    if (!m || !dbus_message_append_args(m.get(), DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID))
        return (error = "out of memory"), false;
    return Call(c.get(), m.get(), error) != nullptr;
}

std::string ShownListPath() {
    return (std::filesystem::path(engine::Device::CacheDir()) / "shown-notifications").string();
}

// A missing file gives an empty list. Zero and values over 32 bits are skipped, so 12, 0, 15 gives
// 12 and 15; text that is not a number ends the reading.
std::vector<uint32_t> ReadShownList() {
    std::vector<uint32_t> ids;
    std::ifstream in(ShownListPath());
    unsigned long id = 0;
    while (in >> id)
        if (id > 0 && id <= 0xffffffffUL) ids.push_back(static_cast<uint32_t>(id));
    return ids;
}

bool ShowAndRemember(const DesktopNotice& notice) {
    std::string error;
    const std::optional<uint32_t> id = PostOnSessionBus(notice, error);
    if (!id) {
        engine::Log::Info("notification not shown (" + error + ")");
        return false;
    }
    std::ofstream(ShownListPath(), std::ios::app) << *id << "\n";
    return true;
}

void CloseRemembered() {
    // The file is deleted before the calls go out, so an id whose closing fails is not tried again
    // at the next start.
    const std::vector<uint32_t> ids = ReadShownList();
    std::error_code ec;
    std::filesystem::remove(ShownListPath(), ec);
    // A notice the player already dismissed answers with an error; the others still go.
    std::string error, first;
    for (uint32_t id : ids)
        if (!CloseOnSessionBus(id, error) && first.empty()) first = error;
    if (!first.empty()) engine::Log::Info("shown notifications not all taken down (" + first + ")");
}

}  // namespace Halvo::Notification
