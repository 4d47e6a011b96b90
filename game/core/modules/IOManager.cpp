/*
 * Maps plain record names to files in one folder and reads, writes, tests and deletes them. Each
 * operation that takes a name builds its path through GetFullPath, which checks the name first, so
 * a refused name throws before the disk is touched. The SaveFile and LoadFile templates convert to
 * and from JSON and leave the bytes to WriteReplacing and ReadAll.
 */
#include "game/core/modules/IOManager.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/store/AtomicFile.h"

namespace Trickfield {

namespace {

// Spells a NUL as a backslash and a zero, because the text ends up in an exception whose what() is
// a C string and would be cut off there.
std::string Quoted(std::string_view fileName) {
    std::string quoted = "\"";
    for (const char c : fileName) {
        if (c == '\0') {
            quoted += "\\0";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

IOManager::IOManager(std::filesystem::path folder) : folder_(std::move(folder)) {}

void IOManager::CheckFileName(std::string_view fileName) {
    const auto refuse = [&](const char* why) {
        throw std::invalid_argument("The file name " + Quoted(fileName) + " is refused: " + why);
    };
    if (fileName.empty()) {
        refuse("it is empty");
    }
    if (fileName.find('\0') != std::string_view::npos) {
        refuse("it holds a NUL character");
    }
    // Both separators are refused on every platform, so a name is accepted or refused alike
    // everywhere.
    if (fileName.find_first_of("/\\") != std::string_view::npos) {
        refuse("it holds a path separator");
    }
    // The pair is refused anywhere in the name, so "a..b" is turned down as well.
    if (fileName.find("..") != std::string_view::npos) {
        refuse("it holds \"..\"");
    }
    // Still needed after the separator check: on Windows a drive prefix such as "C:" is a root
    // without any separator, and operator/ could let it replace the folder.
    if (std::filesystem::path(fileName).has_root_path()) {
        refuse("it is an absolute path");
    }
}

std::filesystem::path IOManager::GetFullPath(std::string_view fileName) const {
    CheckFileName(fileName);
    // The extension is appended, not substituted, so "a.b" becomes "a.b.txt".
    return folder_ / (std::string(fileName) + std::string(fileExtension));
}

bool IOManager::Exists(std::string_view fileName) const {
    std::error_code error;
    // With the error_code overload a failed query answers false instead of throwing; a directory
    // of that name is false too.
    return std::filesystem::is_regular_file(GetFullPath(fileName), error);
}

void IOManager::DeleteAsset(std::string_view fileName) const {
    const std::filesystem::path path = GetFullPath(fileName);
    std::error_code error;
    // Removing a missing file returns false without setting the error, so the throw below is left
    // for real failures.
    std::filesystem::remove(path, error);
    if (error) {
        throw std::runtime_error("Cannot delete " + path.string() + ": " + error.message());
    }
}

std::string IOManager::ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("Cannot read " + path.string() + ": there is no such file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        throw std::runtime_error("Cannot open " + path.string());
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return text;
}

void IOManager::WriteReplacing(const std::filesystem::path& path, const std::string& text) const {
    // The store's writer gives each save a temporary file of its own, created exclusively and
    // never through a link, then syncs and renames it, so two games or a planted link cannot
    // tear or redirect a record.
    std::string error;
    if (!engine::WriteFileAtomically(path, text, error)) {
        throw std::runtime_error("Cannot write " + path.string() + ": " + error);
    }
}

}  // namespace Trickfield
