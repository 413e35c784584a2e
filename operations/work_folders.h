#pragma once
// The folders that an import works in before its result is put in place:
// made fresh, held by a lock file while their run works, removed at its end,
// and cleared by a later run when their run was stopped (the program killed,
// the machine switched off). Only folders of the kit's own making are ever
// cleared: a name of the given prefix and a number, the kit's marker file
// inside, and no run holding it.
#include <functional>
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

// A fresh folder in `parent` named `prefix` and a number, its lock held and
// its marker written. False when none can be made.
bool make_work_folder(const std::wstring& parent, const std::wstring& prefix, WorkFolder& work);
// Removes the folders in `parent` that make_work_folder made with `prefix`
// and whose run no longer holds them, but never one that holds `keep` (the
// file or folder the caller is about to read). An empty folder of such a
// name goes too: a run stopped before its marker leaves one, and it holds
// nothing of anybody's.
void clear_stopped_work(const std::wstring& parent, const std::wstring& prefix, const std::wstring& keep = {});
// The same for work that a later run finishes before its folder goes: each
// stopped folder is handed to `finish` with its lock held, and removed when
// `finish` says true; on false it stays for a later run.
void finish_stopped_work(const std::wstring& parent, const std::wstring& prefix,
                         const std::function<bool(const std::wstring& folder)>& finish);
// Whether `name` is one that make_work_folder gives with `prefix`, in any
// letter case (Windows takes both for one name).
bool is_work_folder_name(const std::wstring& name, const std::wstring& prefix);
