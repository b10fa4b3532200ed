/*
 * Writes, copies, reads and hashes whole files. Both writers go through writeVia, which fills a
 * hidden temporary beside the target, flushes it and renames it over the target, so a reader sees
 * either the old content or the new. removeStaleTemporaries recognises by their names the
 * temporaries that an interrupted write left behind. Errors end in fail, which reads errno, so
 * nothing that may change errno can come between the failure and that call.
 */
#include "base/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <glib.h>

#include "base/error.h"

namespace nb::Files {

namespace {
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& p) {
    throw AppError(what + " " + p.string() + ": " + std::strerror(errno));
}

// Writes through a file descriptor so the data can be fsync'ed before rename.
template <typename Producer>
void writeVia(const std::filesystem::path& target, Producer&& produce) {
    std::filesystem::create_directories(target.parent_path());
    // Same folder as the target, because rename works only within one file system. For "a/b.json"
    // the template is "a/.b.json.XXXXXX"; mkstemp fills in the X's in place, so tmpl then holds
    // the real name.
    std::string tmpl = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) fail("Cannot create a temporary file for", target);
    auto cleanup = [&] { ::close(fd); ::unlink(tmpl.c_str()); };
    auto writeBytes = [&](const char* data, size_t size) {
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                int e = errno; cleanup(); errno = e;
                fail("Cannot write", target);
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
    };
    try {
        produce(writeBytes);
    } catch (...) {
        cleanup();
        throw;
    }
    // mkstemp gives access to the owner alone, hence the fchmod. The data must be on disk before
    // the rename gives it the target's name. errno is kept aside because close and unlink may
    // overwrite it.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) { int e = errno; cleanup(); errno = e; fail("Cannot flush", target); }
    if (::close(fd) != 0) { int e = errno; ::unlink(tmpl.c_str()); errno = e; fail("Cannot close", target); }
    if (std::rename(tmpl.c_str(), target.c_str()) != 0) { int e = errno; ::unlink(tmpl.c_str()); errno = e; fail("Cannot rename into", target); }
}
}  // namespace

void writeAtomically(const std::filesystem::path& target, std::string_view bytes) {
    writeVia(target, [&](auto& write) { write(bytes.data(), bytes.size()); });
}

void copyAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::ifstream in(source, std::ios::binary);
    // Checked before writeVia starts, so a missing source creates neither a folder nor a
    // temporary.
    if (!in) fail("Cannot read", source);
    writeVia(target, [&](auto& write) {
        char buf[1 << 16];
        while (in) {
            in.read(buf, sizeof buf);
            // The last read usually comes up short and ends the loop, but its bytes still count.
            if (in.gcount() > 0) write(buf, static_cast<size_t>(in.gcount()));
        }
        // Thrown inside the producer, so writeVia drops the temporary and the target stays as it
        // was.
        if (in.bad()) fail("Cannot read", source);
    });
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail("Cannot read", file);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int removeStaleTemporaries(const std::filesystem::path& dir, const std::string& targetName,
                           std::chrono::seconds olderThan) {
    int removed = 0;
    std::error_code ec;
    // For "a.json" the prefix is ".a.json.", 8 characters, so only names of 14 characters can
    // match.
    const std::string prefix = "." + targetName + ".";
    const auto now = std::filesystem::file_time_type::clock::now();
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // mkstemp's six characters follow the prefix.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Separate from ec, which steers the loop: a file that vanishes meanwhile is skipped
        // without ending the scan.
        std::error_code tec;
        auto written = std::filesystem::last_write_time(it->path(), tec);
        if (tec || now - written <= olderThan) continue;
        if (std::filesystem::remove(it->path(), tec)) ++removed;
    }
    return removed;
}

std::string sha256(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail("Cannot read", file);
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        if (in.gcount() > 0)
            g_checksum_update(checksum, reinterpret_cast<const guchar*>(buf), static_cast<gssize>(in.gcount()));
    }
    if (in.bad()) {
        g_checksum_free(checksum);
        fail("Cannot read", file);
    }
    // The checksum owns this string, so it is copied before the free.
    std::string hex = g_checksum_get_string(checksum);
    g_checksum_free(checksum);
    return hex;
}

}  // namespace nb::Files
