// WebStorage: the browser's lasting storage for the saves. The data folder is an IndexedDB-backed folder
// (IDBFS) that lives in memory while the page runs; every write is copied to IndexedDB at once.
#pragma once

namespace lb {

/// Mounts the saves folder at `folder`, reads what IndexedDB kept, then calls `ready` (from the browser's
/// event loop, once). Without IndexedDB (a private window that refuses it) the folder lasts as long as
/// the page, and `ready` is still called.
void MountWebSaves(const char* folder, void (*ready)());

/// Copies the saves folder to IndexedDB now (or right after a copy that is running).
void SyncWebSaves();

}  // namespace lb
