#pragma once
// The settings files that the kit knows by name, and the game's content
// folders with the headings their other files are shown under. Pure tables.
#include <cstddef>
#include <cstdint>

struct SettingsCatalogueRow {
    const wchar_t* path;
    const char* group_es;
    const char* group_en;
    const char* title_es;
    const char* title_en;
    const char* description_es;
    const char* description_en;
};

struct FolderKindRow {
    const wchar_t* folder;  // lower case, '\' separators
    const char* label_es;
    const char* label_en;
};

// In the order in which the list shows them.
extern const SettingsCatalogueRow kSettingsCatalogue[46];
// The row order is the sort rank of files outside the catalogue.
extern const FolderKindRow kFolderKinds[16];
constexpr int32_t kUnknownFolderRank = 1000;
