#pragma once
// A mod's content things: where each kind lives under <mod folder>\mods, the
// English-text twins under lang\en, and the typed listing of every thing.
#include <string>
#include <vector>

#include "content/content_kind.h"
#include "content/content_objects.h"
#include "foundation/json_value.h"
#include "foundation/platform.h"
#include "operations/mod_workspace.h"

// <mod folder>\mods\<relative>
std::wstring mod_content_path(const ModRecord& mod, const std::wstring& relative);
// lang\en\<relative>
std::wstring english_copy_path(const std::wstring& relative);
// models\<model>.vox with '\' separators: the file that a "model" text names.
std::wstring model_file_path(const std::string& model);
// A .json file directly inside the kind folder (lower case, '\' separators),
// whatever the letters' case or separators of the path.
bool is_in_kind_folder(const std::wstring& relative, const std::wstring& kind_folder);
// True, with the message set, when the mod has no content folder to write into.
bool mod_lacks_folder(const ModRecord& mod, std::string& message);
// The array file that new items or recipes go to: the mod's own
// <kind>\<mod id>.json when it exists, else the first file of the kind folder,
// else the mod's own one to be made.
std::wstring collection_file_for(const ModRecord& mod, const std::wstring& kind_folder);
// Every content thing of the mod, broken files included, by kind and then name
// (content_entry_less); things that compare equal keep the order of the
// mod's file list and, inside a file, the file's own.
std::vector<ContentEntry> list_mod_content(const ModRecord& mod);
// The things of one content file of the kind, or its one broken entry.
std::vector<ContentEntry> entries_of_content_file(const ModRecord& mod, const std::wstring& path, ContentKind kind);
bool content_entry_less(const ContentEntry& a, const ContentEntry& b);

// The kind whose folder holds the file, or false when it is no content file.
bool content_kind_of_path(const std::wstring& relative, ContentKind& kind);
// "<path> (mal escrito)" / "<path> (broken)".
std::string broken_entry_name(const std::wstring& relative);
// "<path> (demasiado grande)" / "<path> (too large)": larger than a JSON
// file may be read (64 MiB), not broken.
std::string too_large_entry_name(const std::wstring& relative);
// The name of a file's entry when the file didn't load, by why (the read's
// failure, None when it was read and doesn't parse): broken, too large,
// "<path> (en uso)" / "<path> (in use)" when another program holds it, else
// "<path> (no se puede leer)" / "<path> (can't be read)".
std::string unloaded_entry_name(const std::wstring& relative, FileFailure read_failure);
// Why the file can't be read now; None when it can (then what it holds is at fault).
FileFailure content_file_read_failure(const ModRecord& mod, const std::wstring& relative);
bool content_file_too_large(const ModRecord& mod, const std::wstring& relative);
// "el mod no tiene carpeta" / "the mod has no folder".
std::string no_folder_message();
// Byte order of UTF-8 texts, shorter first when one begins the other.
bool bytes_less(const std::string& a, const std::string& b);
