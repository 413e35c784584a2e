#pragma once
// One mod folder as the kit's list of mods names it.
#include <string>

#include "operations/kit_environment.h"
#include "operations/mod_workspace.h"

// Reads the mod in that folder with the id the list gives it: a folder of
// mis_mods has the id the listing of mis_mods gives it (the install records
// and the folders beside it count), any other folder the id a listing of
// itself gives. False, with the record untouched, when the folder is no mod.
bool read_listed_mod(const KitEnvironment& environment, const std::wstring& folder, ModRecord& record,
                     ModFiles files = ModFiles::Listed);
