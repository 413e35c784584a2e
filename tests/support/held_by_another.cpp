/*
 * Opens a path with a chosen sharing mode and lets a thread close the handle after a timeout or
 * when the destructor signals an event, whichever comes first.
 */
#include "tests/support/held_by_another.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/platform.h"

HeldByAnother::HeldByAnother(const std::wstring& path, Sharing sharing, uint32_t hold_ms) {
    // Windows opens a folder this way only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, static_cast<DWORD>(sharing), nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << wide_to_utf8(path);
    handle_ = handle;
    release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, hold_ms] {
        WaitForSingleObject(static_cast<HANDLE>(release_), hold_ms);
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(static_cast<HANDLE>(handle_));
    });
}

HeldByAnother::~HeldByAnother() {
    // Signal before joining, or an endless hold would never end; the event is closed once nothing
    // waits on it.
    SetEvent(static_cast<HANDLE>(release_));
    thread_.join();
    CloseHandle(static_cast<HANDLE>(release_));
}

uint64_t milliseconds_since(uint64_t start) { return tick_count() - start; }
