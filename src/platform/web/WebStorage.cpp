// The saves folder in IndexedDB through emscripten's IDBFS.
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace lb {

namespace {
void (*onReady)() = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void lb_web_saves_ready() {
    if (auto ready = onReady) {
        onReady = nullptr;
        ready();
    }
}

// clang-format off
EM_JS(void, lb_mount_saves, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    const done = () => Module.ccall('lb_web_saves_ready', null, [], []);
    // One copy to IndexedDB at a time; a write during a copy asks for one more after it.
    const saves = {running: false, again: false, failed: false};
    Module.lbSyncSaves = () => {
        if (saves.failed) return;
        if (saves.running) { saves.again = true; return; }
        saves.running = true;
        FS.syncfs(false, err => {
            saves.running = false;
            if (err) console.error('Lightbulb: cannot keep the saves in IndexedDB:', err);
            if (saves.again) { saves.again = false; Module.lbSyncSaves(); }
        });
    };
    // True while a copy is running or asked for (tests wait for it before they kill the browser).
    Module.lbSavesBusy = () => saves.running || saves.again;
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.error('Lightbulb: no lasting storage, progress lasts as long as this page:', e);
        saves.failed = true;
        setTimeout(done, 0);
        return;
    }
    FS.syncfs(true, err => {
        if (err) {
            console.error('Lightbulb: cannot read the saves from IndexedDB, progress lasts as long as this page:', err);
            saves.failed = true;
        }
        done();
    });
});

EM_JS(void, lb_sync_saves, (), {
    if (Module.lbSyncSaves) Module.lbSyncSaves();
});
// clang-format on

void MountWebSaves(const char* folder, void (*ready)()) {
    onReady = ready;
    lb_mount_saves(folder);
}

void SyncWebSaves() {
    lb_sync_saves();
}

}  // namespace lb
