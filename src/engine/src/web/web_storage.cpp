#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/web.hpp"

// A page's files live in memory; the data folder is an IndexedDB mount that is read once
// before the store opens and written back after every store flush.

namespace {

EM_JS(void, MountAndRead, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mount(IDBFS, {}, path);
    Module.odenData = {ready : false, busy : false, again : false, writes : 0};
    FS.syncfs(
        true, function(err) {
            if (err) console.error('oden: data folder not read back: ' + err);
            Module.odenData.ready = true;
        });
});

EM_JS(int, ReadDone, (), { return Module.odenData && Module.odenData.ready ? 1 : 0; });

EM_JS(void, WriteBack, (), {
    const d = Module.odenData;
    if (!d || !d.ready) return;
    if (d.busy) {
        d.again = true;
        return;
    }
    const run = function() {
        d.busy = true;
        d.again = false;
        FS.syncfs(
            false, function(err) {
                if (err) console.error('oden: data folder not written: ' + err);
                d.busy = false;
                d.writes++;
                if (d.again) run();
            });
    };
    run();
});

}  // namespace

namespace engine::web {

void LoadDataFolder() {
    const std::string dir = Device::DataDir();
    Log::Info("data folder on IndexedDB: " + dir);
    MountAndRead(dir.c_str());
}

bool DataFolderReady() { return ReadDone() != 0; }

void PersistDataFolder() { WriteBack(); }

}  // namespace engine::web
#endif
