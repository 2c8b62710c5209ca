// A disk that can be made full, for tests: while it exists it is SQLite's default file system
// (so every store opened meanwhile uses it), passing everything to the real one except that,
// while full, a write that would make a file longer fails with SQLITE_FULL, as it does on a full
// disk (rewriting bytes a file already has still works).
#pragma once

#include <atomic>

namespace Engine::Testing {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full);
    // Writes refused since the disk was made (so a test can tell the fault was really met).
    int refusedWrites() const;
};

}  // namespace Engine::Testing
