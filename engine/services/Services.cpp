#include "engine/services/Services.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
// The engines of this thread, oldest first; an engine running a frame is pushed again on top
// for the frame's length. Tests and soak runs make engine after engine in one process.
thread_local std::vector<Services*> liveServices;
}  // namespace

Services& Services::Current() {
    if (liveServices.empty()) {
        throw std::logic_error("no engine exists on this thread");
    }
    return *liveServices.back();
}

bool Services::Exists() {
    return !liveServices.empty();
}

void Services::Push(Services& services) {
    liveServices.push_back(&services);
}

void Services::Pop(Services& services) {
    const auto last = std::find(liveServices.rbegin(), liveServices.rend(), &services);
    if (last != liveServices.rend()) {
        liveServices.erase(std::next(last).base());
    }
}

void Services::Forget(Services& services) {
    std::erase(liveServices, &services);
}

}  // namespace engine
