/*
 * Picks the data folder from an override or the environment, creates it on the first request and
 * caches the answer. Setting an override or resetting only clears the resolved flag, so the next
 * request does the work again. Private files have their rights set on the descriptor before a
 * stream exists to write through.
 */
#include "platform/engine/data_dir.h"

#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"

namespace qv {
namespace {
std::string g_override;
std::string g_path;
bool g_resolved = false;

std::string Resolve() {
    if (!g_override.empty()) return g_override;
    if (const char* d = std::getenv("QUORVEL_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/quorvel";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty this gives ./.local/share/quorvel, relative to the working
    // directory.
    return std::string(home && *home ? home : ".") + "/.local/share/quorvel";
}
}  // namespace

const std::string& DataDir::Path() {
    if (!g_resolved) {
        g_path = Resolve();
        std::error_code ec;
        // Checked before creation, so a folder that was already there keeps its rights.
        bool existed = std::filesystem::exists(g_path, ec);
        std::filesystem::create_directories(g_path, ec);
        if (ec) Log::Error("data folder: cannot create " + g_path + ": " + ec.message());
        else if (!existed) ::chmod(g_path.c_str(), 0700);
        // Set on failure too, so the error is logged once and not on every call.
        g_resolved = true;
    }
    return g_path;
}
void DataDir::SetOverride(const std::string& path) {
    g_override = path;
    g_resolved = false;
}
std::string DataDir::File(const std::string& name) { return Path() + "/" + name; }
void DataDir::Reset() { g_resolved = false; }

std::FILE* DataDir::OpenPrivate(const std::string& path, const char* mode) {
    int flags = O_CREAT | O_CLOEXEC;
    const std::string m = mode ? mode : "";
    if (m.find('a') != std::string::npos) flags |= O_WRONLY | O_APPEND;
    else if (m.find('w') != std::string::npos) flags |= O_WRONLY | O_TRUNC;
    else flags |= O_RDWR;
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return nullptr;
    ::fchmod(fd, 0600);  // a file made before, by another tool or an older game, is narrowed too
    std::FILE* f = ::fdopen(fd, mode);
    // On success the stream owns fd and fclose closes it.
    if (!f) ::close(fd);
    return f;
}

}  // namespace qv
