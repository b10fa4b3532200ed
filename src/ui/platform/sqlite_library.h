#pragma once
// The application's client of the SQLite library provider: which SQLite
// library the program runs with.
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/engine.h"

namespace nb {

struct SqliteLibraryInfo {
    std::string path;       // the shared library file
    std::string version;    // "3.40.1"
    int versionNumber = 0;  // 3040001
    std::string sourceId;
    bool threadSafe = false;
};

class SqliteLibrary {
public:
    SqliteLibrary() = delete;
    static void libraryInfo(std::function<void(const SqliteLibraryInfo&)> onResult, MethodChannel::OnError onError);
    static void compileOptions(std::function<void(const std::vector<std::string>&)> onResult,
                               MethodChannel::OnError onError);
};

}  // namespace nb
