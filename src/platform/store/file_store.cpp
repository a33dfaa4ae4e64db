/*
 * Stores whole files in one flat folder through POSIX calls. Operations check the name first, and
 * PathOf then joins it to the folder. Write makes sure the folder exists, then fills, flushes and
 * closes a temporary file before renaming it over the target; that order is what protects the old
 * copy. When a system call fails in Write or Rename, the reason is logged and kept in lastError_,
 * which a successful Write clears.
 */
#include "platform/store/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace qm {
namespace {

// Reads errno as it stands now, so call it before anything else that may change errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop carries on from where it stopped.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal arrived before any byte was written; the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder's own entry list reaches the disk.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool IsFlatFileName(std::string_view name) {
    // ".." is refused anywhere, so "a..b" fails while ".tmp" passes. A NUL would end the path
    // early at c_str() and reach a different file than the one named.
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool CheckFileName(std::string_view name, std::string_view operation) {
    if (IsFlatFileName(name)) return true;
    std::string shown(name);
    for (char& c : shown) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and turn into '?'
        // as well.
        if (static_cast<unsigned char>(c) < 0x20) c = '?';  // keep the log line printable
    }
    log::Errorf("Refused to {} \"{}\": not a plain file name of the data folder", operation, shown);
    return false;
}

std::string TemporaryNameFor(std::string_view name) {
    return std::string(name) + ".tmp";
}

// An empty folder becomes ".", since PathOf would otherwise build "/name" in the root of the file
// system.
DiskFileStore::DiskFileStore(std::string folder) : folder_(folder.empty() ? "." : std::move(folder)) {}

std::string DiskFileStore::PathOf(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

bool DiskFileStore::EnsureFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) return true;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
        lastError_ = folder_ + ": " + (ec ? ec.message() : std::string("not a folder"));
        log::Errorf("Cannot create the data folder {}: {}", folder_, ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

bool DiskFileStore::Occupied(std::string_view name) const {
    if (!IsFlatFileName(name)) return false;
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as occupied, while Exists uses stat
    // and answers false for it.
    return ::lstat(PathOf(name).c_str(), &st) == 0;
}

bool DiskFileStore::Exists(std::string_view name) const {
    if (!CheckFileName(name, "look for")) return false;
    struct stat st {};
    return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> DiskFileStore::Read(std::string_view name) const {
    if (!CheckFileName(name, "read")) return std::nullopt;
    const std::string path = PathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer, so it is not logged.
        if (errno != ENOENT) log::Warningf("Cannot read {}: {}", path, ErrnoText());
        return std::nullopt;
    }
    struct stat st {};
    // Tests the open descriptor rather than the path, so the file checked is the file read. A
    // folder can be opened read-only and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log::Warningf("Cannot read {}: not a regular file", path);
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file; an empty file therefore gives an empty string, not nullopt.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            log::Warningf("Cannot read {}: {}", path, ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool DiskFileStore::Write(std::string_view name, std::string_view text) {
    if (!CheckFileName(name, "write")) return false;
    if (!EnsureFolder()) return false;
    const std::string path = PathOf(name);
    // In the same folder as the target, because rename cannot move a file between file systems.
    const std::string temp = PathOf(TemporaryNameFor(name));

    // Any failure before the rename leaves the old file untouched; only our own temporary
    // file is removed (never whatever else might sit at that path).
    auto fail = [&](std::string_view step, bool removeTemp) {
        // Taken first, because unlink and logging may change errno.
        const std::string reason = ErrnoText();
        lastError_ = path + ": " + reason;
        if (removeTemp) ::unlink(temp.c_str());
        log::Warningf("Saving {} failed ({}: {}); the previous copy is kept", path, step, reason);
        return false;
    };

    // O_TRUNC clears whatever an interrupted earlier write left behind.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create " + temp, false);
    if (!WriteAll(fd, text)) {
        // close may overwrite errno, which `fail` reads for its reason, so the value is kept and
        // put back.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("write", true);
    }
    // Must come before the rename: otherwise a power cut could leave the new name in place with
    // its text not yet on disk.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("flush", true);
    }
    // Some file systems report a delayed write error only at close, so this result decides too.
    if (::close(fd) != 0) return fail("close", true);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replace", true);
    // The new file is in place; a folder that cannot be flushed only weakens durability
    // against a power cut, so the write still counts.
    if (!SyncFolder(folder_)) log::Warningf("Cannot flush the data folder {}: {}", folder_, ErrnoText());
    lastError_.clear();
    return true;
}

bool DiskFileStore::Delete(std::string_view name) {
    if (!CheckFileName(name, "delete")) return false;
    const std::string path = PathOf(name);
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log::Warningf("Cannot delete {}: {}", path, ErrnoText());
    return false;
}

bool DiskFileStore::Rename(std::string_view from, std::string_view to) {
    if (!CheckFileName(from, "rename") || !CheckFileName(to, "rename to")) return false;
    const std::string source = PathOf(from);
    const std::string target = PathOf(to);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        const std::string reason = ErrnoText();
        lastError_ = source + ": " + reason;
        log::Warningf("Cannot rename {} to {}: {}", source, target, reason);
        return false;
    }
    if (!SyncFolder(folder_)) log::Warningf("Cannot flush the data folder {}: {}", folder_, ErrnoText());
    return true;
}

std::string DefaultDataFolder() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value falls through to HOME; "/data" gives "/data/quenchmoor".
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quenchmoor";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quenchmoor";
    log::Warning("Neither XDG_DATA_HOME nor HOME is set; saving under ./quenchmoor-data");
    // A relative path, so it depends on the working directory of the process.
    return "quenchmoor-data";
}

}  // namespace qm
