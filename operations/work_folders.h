#pragma once
// The folders that an import works in before its result is put in place:
// made fresh, held by a lock file while their run works, removed at its end,
// and cleared by a later run when their run was stopped (the program killed,
// the machine switched off). Only folders of the kit's own making are ever
// cleared: a name of the given prefix and a number, with no run holding it.
#include <string>

#include "foundation/platform.h"

// Removed with everything in it when it goes, on every way out of its run.
struct WorkFolder {
    std::wstring path;
    HeldFile lock;
    WorkFolder() = default;
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
};

// A fresh folder in `parent` named `prefix` and a number, its lock held.
// False when none can be made.
bool make_work_folder(const std::wstring& parent, const std::wstring& prefix, WorkFolder& work);
// Removes the folders in `parent` that make_work_folder named with `prefix`
// and whose run no longer holds them.
void clear_stopped_work(const std::wstring& parent, const std::wstring& prefix);
// Whether `name` is one that make_work_folder gives with `prefix`.
bool is_work_folder_name(const std::wstring& name, const std::wstring& prefix);
