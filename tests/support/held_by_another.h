#pragma once
// Another program's handle on a file or folder, as a virus scanner, the
// search indexer or a sync client opens one: taken at once, let go after a
// while on a thread of its own, or when the holder goes.
#include <cstdint>
#include <string>
#include <thread>

class HeldByAnother {
public:
    // What others may do while it is held.
    enum class Sharing : uint32_t {
        None = 0,          // nobody else opens it
        Read = 1,          // others may read it
        ReadWrite = 3,     // others may read and write it, but not delete or rename it
    };
    static constexpr uint32_t kUntilItGoes = 0xFFFFFFFF;
    // Holds the path (a file or a folder) until `hold_ms` have passed or the
    // holder goes, whichever comes first; fails the test when it can't.
    HeldByAnother(const std::wstring& path, Sharing sharing, uint32_t hold_ms = kUntilItGoes);
    ~HeldByAnother();
    HeldByAnother(const HeldByAnother&) = delete;
    HeldByAnother& operator=(const HeldByAnother&) = delete;

private:
    void* handle_ = nullptr;
    void* release_ = nullptr;
    std::thread thread_;
};

// Milliseconds since `start` (a tick_count).
uint64_t milliseconds_since(uint64_t start);
