#pragma once
// COM for the window thread: the apartment, started once and ended on the
// one way out of its scope, and interfaces released when they go.
#include <windows.h>
#include <objbase.h>

namespace ui {

// A single-threaded apartment for the thread that makes it (the system's
// pickers need one). Ends it only when it was started here.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool started_ = false;
};

// Releases a COM interface when it goes out of scope.
template <typename T>
class ComHeld {
public:
    ComHeld() = default;
    ~ComHeld() {
        if (pointer_) pointer_->Release();
    }
    ComHeld(const ComHeld&) = delete;
    ComHeld& operator=(const ComHeld&) = delete;
    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    // For the functions that hand an interface out; empty first.
    T** out() {
        if (pointer_) pointer_->Release();
        pointer_ = nullptr;
        return &pointer_;
    }

private:
    T* pointer_ = nullptr;
};

}  // namespace ui
