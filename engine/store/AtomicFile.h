#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `target` with `contents` so that, whatever happens (a full disk, a crash,
// a power cut), the file holds either its old content or the whole new one. The data goes to a
// temporary file next to the target, is synced to disk and then renamed over the target. The
// target's folder is created if missing. On failure returns false, describes the cause in
// `error` and leaves no temporary file behind.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error);

}  // namespace engine
