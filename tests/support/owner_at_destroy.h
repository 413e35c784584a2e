#pragma once
// Watches, on this thread, the destruction of the windows of one class and
// notes for each whether its owner was enabled at that moment: a modal
// window must give its owner back before it goes, or Windows activates
// another program's window in between.
#include <windows.h>

#include <string>
#include <vector>

class OwnerAtDestroy {
public:
    explicit OwnerAtDestroy(std::wstring window_class) : class_(std::move(window_class)) {
        current() = this;
        hook_ = SetWindowsHookExW(WH_CBT, &OwnerAtDestroy::hook, nullptr, GetCurrentThreadId());
    }
    ~OwnerAtDestroy() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current() = nullptr;
    }
    OwnerAtDestroy(const OwnerAtDestroy&) = delete;
    OwnerAtDestroy& operator=(const OwnerAtDestroy&) = delete;
    bool watching() const { return hook_ != nullptr; }
    // One entry per window of the class destroyed since the watch began.
    const std::vector<bool>& owner_enabled() const { return owner_enabled_; }

private:
    static OwnerAtDestroy*& current() {
        static OwnerAtDestroy* watch = nullptr;
        return watch;
    }
    static LRESULT CALLBACK hook(int code, WPARAM wparam, LPARAM lparam) {
        OwnerAtDestroy* watch = current();
        if (code == HCBT_DESTROYWND && watch) {
            HWND window = reinterpret_cast<HWND>(wparam);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (watch->class_ == name) {
                HWND owner = GetWindow(window, GW_OWNER);
                watch->owner_enabled_.push_back(owner && IsWindowEnabled(owner));
            }
        }
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
    std::wstring class_;
    HHOOK hook_ = nullptr;
    std::vector<bool> owner_enabled_;
};
