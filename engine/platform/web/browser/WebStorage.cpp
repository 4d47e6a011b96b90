/*
 * Passes the player's data folder and the optional queue folder to the page's script, which does
 * the mounting, loading and copying. An empty queue path means that no queue is mounted, and
 * PersistQueue then does nothing.
 */
#include "engine/platform/web/browser/WebStorage.h"

#include <utility>

extern "C" {
// WebPage.js
void hs_page_storage_mount(const char* folder);
int hs_page_storage_state();
void hs_page_storage_when_settled(void (*callback)(void*), void* data);
void hs_page_storage_persist();
void hs_page_queue_mount(const char* folder);
void hs_page_queue_persist();
}

namespace engine {

WebStorage::WebStorage(std::filesystem::path folder, std::filesystem::path queueFolder)
    : folder_(std::move(folder)), queueFolder_(std::move(queueFolder)) {
    hs_page_storage_mount(folder_.c_str());
    if (!queueFolder_.empty()) {
        hs_page_queue_mount(queueFolder_.c_str());
    }
}

// Asks the page on every call, so nothing here can go stale. Any number other than 0 and 1 counts
// as NotKept.
WebStorage::State WebStorage::state() const {
    switch (hs_page_storage_state()) {
        case 0:
            return State::Loading;
        case 1:
            return State::Kept;
        default:
            return State::NotKept;
    }
}

void WebStorage::WhenSettled(void (*callback)(void*), void* data) {
    hs_page_storage_when_settled(callback, data);
}

void WebStorage::Persist() {
    hs_page_storage_persist();
}

void WebStorage::PersistQueue() {
    if (!queueFolder_.empty()) {
        hs_page_queue_persist();
    }
}

}  // namespace engine
