/*
 * Lets a test talk to real D-Bus without touching the desktop's own session. PrivateSessionBus
 * starts a daemon, reads its address and points DBUS_SESSION_BUS_ADDRESS at it until destroyed.
 * FakeNotificationServer then connects to that address, so the bus has to be started first. Its
 * thread records calls under a mutex, and the test reads copies of the lists from its own thread.
 */
#pragma once
// A session bus of the test's own (dbus-daemon with a bare configuration, so nothing is
// started on demand), and a notification service on it that keeps what it was sent.
#include <dbus/dbus.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/env_override.hpp"

namespace testsupport {

// The address override holds for the whole process, so code that looks up the session bus while
// this object lives finds this one.
class PrivateSessionBus {
public:
    /// Empty when dbus-daemon cannot be started here (the test then skips).
    bool Start() {
        namespace fs = std::filesystem;
        // The process id and a counter keep directories apart: process 4321 gets oden_bus_4321_1,
        // then oden_bus_4321_2.
        _dir = fs::temp_directory_path() /
               ("oden_bus_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
        fs::create_directories(_dir);
        const fs::path conf = _dir / "bus.conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the daemon reads it. The open policy lets the fake server own its name.
        std::ofstream(conf) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                               "Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/"
                               "busconfig.dtd\">\n"
                               "<busconfig><type>session</type>"
                               "<listen>unix:dir="
                            << _dir.string()
                            << "</listen><auth>EXTERNAL</auth>"
                               "<policy context=\"default\"><allow send_destination=\"*\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                               "</busconfig>\n";
        // With --fork the command returns once the daemon runs in the background, so its pid has
        // to be printed for the destructor to stop it.
        const std::string cmd = "dbus-daemon --config-file=" + conf.string() +
                                " --fork --print-address=1 --print-pid=1 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return false;
        char line[512];
        // The address comes on the first line and the pid on the second.
        if (fgets(line, sizeof line, p)) address = Trim(line);
        if (fgets(line, sizeof line, p)) _pid = std::atol(line);
        pclose(p);
        // A missing dbus-daemon shows up here, not at popen: the shell still starts but prints no
        // address.
        if (address.empty() || _pid <= 0) return false;
        _env.emplace("DBUS_SESSION_BUS_ADDRESS", address);
        return true;
    }
    ~PrivateSessionBus() {
        // The old address comes back before the daemon goes away.
        _env.reset();
        // The guard matters: kill with pid 0 would signal the test's own process group.
        if (_pid > 0) kill(static_cast<pid_t>(_pid), SIGTERM);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    std::string address;

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    std::filesystem::path _dir;
    long _pid = 0;
    // Optional, so that the override begins in Start and can end early in the destructor.
    std::optional<EnvOverride> _env;
};

/// Owns org.freedesktop.Notifications on the given bus and answers Notify (ids from 1 up)
/// and CloseNotification, keeping both, on a thread of its own.
class FakeNotificationServer {
public:
    struct Notice {
        std::string app, icon, summary, body;
        uint32_t replaces = 0;
        int32_t timeout = 0;
    };
    // On failure the connection, if one was opened, stays in `_conn` for the destructor to close.
    bool Start(const std::string& address) {
        DBusError err;
        dbus_error_init(&err);
        _conn = dbus_connection_open_private(address.c_str(), &err);
        // Registering comes first, as the bus gives names only to registered connections. Without
        // queueing, a name already taken makes Start fail at once.
        if (!_conn || !dbus_bus_register(_conn, &err) ||
            dbus_bus_request_name(_conn, "org.freedesktop.Notifications",
                                  DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                  &err) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&err);
            return false;
        }
        _thread = std::thread([this] {
            // The 20 ms limit on each wait bounds how long the destructor waits for `_stop` to be
            // noticed. A lost connection ends the loop too.
            while (!_stop && dbus_connection_read_write(_conn, 20))
                while (DBusMessage* m = dbus_connection_pop_message(_conn)) {
                    Handle(m);
                    dbus_message_unref(m);
                }
        });
        return true;
    }
    ~FakeNotificationServer() {
        _stop = true;
        // The thread uses `_conn`, so it must have ended before the connection is closed.
        if (_thread.joinable()) _thread.join();
        if (_conn) {
            dbus_connection_close(_conn);
            dbus_connection_unref(_conn);
        }
    }
    std::vector<Notice> Notices() {
        std::lock_guard l(_m);
        return _notices;
    }
    std::vector<uint32_t> Closed() {
        std::lock_guard l(_m);
        return _closed;
    }

private:
    // Runs on the server thread. A call is recorded before its reply is sent, so a client that has
    // its answer can count on finding the entry in the lists.
    void Handle(DBusMessage* m) {
        const char* iface = "org.freedesktop.Notifications";
        DBusMessage* reply = nullptr;
        if (dbus_message_is_method_call(m, iface, "Notify")) {
            Notice n;
            DBusMessageIter it;
            dbus_message_iter_init(m, &it);
            // Reads one string and steps on; an argument of another type gives an empty string.
            // The calls below must follow the argument order of Notify.
            auto str = [&](std::string& out) {
                const char* s = "";
                if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING)
                    dbus_message_iter_get_basic(&it, &s);
                out = s;
                dbus_message_iter_next(&it);
            };
            str(n.app);
            dbus_message_iter_get_basic(&it, &n.replaces);
            dbus_message_iter_next(&it);
            str(n.icon);
            str(n.summary);
            str(n.body);
            dbus_message_iter_next(&it);  // actions
            dbus_message_iter_next(&it);  // hints
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32)
                dbus_message_iter_get_basic(&it, &n.timeout);
            dbus_uint32_t id = 0;
            {
                std::lock_guard l(_m);
                _notices.push_back(n);
                // The id is the list's size after the push: 1 for the first notice, 2 for the
                // second. A notice that replaces another also gets a new entry and id.
                id = static_cast<dbus_uint32_t>(_notices.size());
            }
            reply = dbus_message_new_method_return(m);
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
            dbus_uint32_t id = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            {
                std::lock_guard l(_m);
                _closed.push_back(id);
            }
            reply = dbus_message_new_method_return(m);
        } else {
            // Other messages, such as the bus's own NameAcquired signal, get no answer.
            return;
        }
        dbus_connection_send(_conn, reply, nullptr);
        // Sending only queues the reply; the flush writes it out now.
        dbus_connection_flush(_conn);
        dbus_message_unref(reply);
    }
    DBusConnection* _conn = nullptr;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    // Guards `_notices` and `_closed`, which the server thread fills while the test reads.
    std::mutex _m;
    std::vector<Notice> _notices;
    std::vector<uint32_t> _closed;
};

}  // namespace testsupport
