#pragma once
// The browser build's platform (emscripten only): the desktop SDL backend with the few
// differences a page needs, the data folder kept in IndexedDB, and the frame loop handed to
// the browser.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend.hpp"

namespace engine::web {

/// The SDL backend as a page runs it: the canvas fills the browser window (the design
/// canvas letterboxed in it), no waits, the tab's visibility as background and foreground,
/// the browser's back as the back key. `frameNow` runs one frame at once; the backend calls
/// it when the tab is hidden, since the browser runs no more frames until it is shown.
std::unique_ptr<Backend> CreateBackend(std::function<void()> frameNow);

/// Mounts Device::DataDir() on IndexedDB and starts reading it back; DataFolderReady() turns
/// true once the files are there (the store must not open before).
void LoadDataFolder();
bool DataFolderReady();
/// Starts copying the data folder to IndexedDB; a copy asked for while one runs follows it.
void PersistDataFolder();

/// Hands `frame` to the browser, once per display refresh; never returns.
[[noreturn]] void RunMainLoop(std::function<void()> frame);

}  // namespace engine::web
