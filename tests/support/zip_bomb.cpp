/*
 * Builds a zip archive in memory whose large entries are small when packed and big when unpacked,
 * and measures the process's peak memory. The large content is compressed once, and all large
 * entries share the result. The archive is then written in zip order: local headers with their
 * data, the central directory, the end record. Offsets noted in the first pass are needed in the
 * second. Calling markPeakMemory before some work and peakMemoryKb after it shows the peak since
 * the mark.
 */
#include "support/zip_bomb.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace test_support {

namespace {

// Zip fields are little-endian whatever the host: 0x0800 is written as the bytes 00 08.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct Entry {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0, compressedSize = 0, size = 0;
    // Borrowed, not owned: it points into the caller's entries or at the shared deflated data, and
    // both outlive the list.
    const std::string* data = nullptr;
};

// The common part of a local and a central header, from "version needed".
void headerFields(std::string& out, const Entry& e) {
    put16(out, 20);      // version needed
    put16(out, 0x0800);  // names in UTF-8
    put16(out, e.method);
    put16(out, 0);       // 00:00
    put16(out, 0x21);    // 1980-01-01
    put32(out, e.crc);
    put32(out, e.compressedSize);
    put32(out, e.size);
    put16(out, static_cast<unsigned>(e.name.size()));
    put16(out, 0);  // no extra field
}

}  // namespace

std::string zipBomb(const std::vector<std::pair<std::string, std::string>>& entries, int largeCount,
                    std::size_t largeBytes) {
    // The size fields written here have 32 bits.
    if (largeBytes > 0xFFFFFFFFu) throw std::invalid_argument("one entry of a bomb is below 4 GiB");
    // The large entry's data, deflated (raw) and checked once.
    std::string deflated;
    std::uint32_t largeCrc = 0;
    {
        z_stream z{};
        // Negative window bits make zlib emit raw deflate data without its own header and trailer,
        // as zip entries require.
        if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
        // The same 1 MiB block is fed in repeatedly, so the full content is never held in memory.
        // For 2.5 MiB the rounds take 1, 1 and 0.5 MiB, the last with Z_FINISH.
        const std::string chunk(1 << 20, ' ');
        std::string out(1 << 16, '\0');
        uLong crc = crc32(0, nullptr, 0);
        std::size_t left = largeBytes;
        int flush = Z_NO_FLUSH;
        // The body runs at least once, so a size of 0 still produces a properly finished empty
        // stream.
        do {
            const std::size_t n = std::min(left, chunk.size());
            crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(n));
            left -= n;
            flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
            z.avail_in = static_cast<uInt>(n);
            // A completely filled buffer may mean that more output is waiting, so deflate is
            // called again until it leaves room.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                deflated.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
        largeCrc = static_cast<std::uint32_t>(crc);
    }

    std::vector<Entry> all;
    for (const auto& [name, bytes] : entries) {
        Entry e;
        e.name = name;
        e.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                                 static_cast<uInt>(bytes.size())));
        // Stored entries are not compressed, so both sizes are equal and method stays 0.
        e.compressedSize = e.size = static_cast<std::uint32_t>(bytes.size());
        e.data = &bytes;
        all.push_back(e);
    }
    for (int i = 0; i < largeCount; ++i) {
        Entry e;
        e.name = "large-" + std::to_string(i) + ".hor";
        e.method = 8;
        e.crc = largeCrc;
        e.compressedSize = static_cast<std::uint32_t>(deflated.size());
        e.size = static_cast<std::uint32_t>(largeBytes);
        e.data = &deflated;
        all.push_back(e);
    }

    std::string zip;
    std::vector<std::uint32_t> offsets;
    for (const Entry& e : all) {
        // The central header must give the position of the local header, so it is noted before
        // that header is written.
        offsets.push_back(static_cast<std::uint32_t>(zip.size()));
        put32(zip, 0x04034b50);
        headerFields(zip, e);
        zip += e.name;
        zip += *e.data;
    }
    const auto directoryStart = static_cast<std::uint32_t>(zip.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& e = all[i];
        put32(zip, 0x02014b50);
        put16(zip, 0x031E);  // made on Unix, version 3.0
        headerFields(zip, e);
        put16(zip, 0);  // no comment
        put16(zip, 0);  // disk 0
        put16(zip, 0);  // internal attributes
        // The upper 16 bits hold the Unix mode, here a regular file with rights 0644.
        put32(zip, static_cast<std::uint32_t>(0100644) << 16);
        put32(zip, offsets[i]);
        zip += e.name;
    }
    const auto directorySize = static_cast<std::uint32_t>(zip.size() - directoryStart);
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // The entry count appears twice, for this disk and for the whole archive. Each field has 16
    // bits, so the format holds at most 65535 entries here.
    put16(zip, static_cast<unsigned>(all.size()));
    put16(zip, static_cast<unsigned>(all.size()));
    put32(zip, directorySize);
    put32(zip, directoryStart);
    put16(zip, 0);
    return zip;
}

void markPeakMemory() {
    // "5" resets the peak resident size to the present one (Linux 4.0 on).
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // stol skips the leading blanks and stops at the unit, so "VmHWM:   1234 kB" gives 1234.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    // Without such a line, or without /proc at all, the result is -1.
    return -1;
}

}  // namespace test_support
