#pragma once
// After a save: the mod's file list and content list brought up to date by
// reading again only the files the save wrote, so that a save costs the
// same in a mod of ten things or of ten thousand.
#include <vector>

#include "content/content_files.h"
#include "operations/mod_workspace.h"

// `saved` is the entry as it was listed before its save (its file's path
// as in mod.files). Its file is read again and its things take the places
// list_mod_content would give them; its English twin, made or deleted by
// the save, joins or leaves mod.files. Other files are not read: what
// another program changed in them shows after the next whole listing.
void reread_saved_files(ModRecord& mod, std::vector<ContentEntry>& entries, const ContentEntry& saved);
