/*
 * Decides by name alone which files are clutter, and hands that test to the general folder walk,
 * so that a mod's listing leaves them out.
 */
#include "operations/mod_files.h"

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"

bool is_clutter_file(const std::wstring& name) {
    const std::wstring lower = path_key(name);  // a bare name: only its ASCII letters fold
    if (lower == L"thumbs.db" || lower == L"desktop.ini" || lower == L".ds_store") return true;
    if (lower.starts_with(L".") || lower.starts_with(L"~$")) return true;
    // The name is lower case by now, so the suffix matches only if it is written in lower case
    // too.
    return lower.ends_with(kTemporarySuffix);
}

// The list is added to, not cleared: a caller that wants only this folder's files passes an empty
// one.
bool list_mod_files(const std::wstring& root, const std::wstring& prefix, std::vector<std::wstring>& files,
                    std::wstring* unlisted) {
    return list_files_under(root, prefix, files, is_clutter_file, unlisted);
}

std::string unlisted_folder_text(const std::wstring& folder) {
    return lang_text("No se pudo leer la carpeta ", "Couldn't read the folder ") + wide_to_utf8(folder) +
           lang_text(" del mod: sin ella el mod estaría incompleto. Comprueba que sigue ahí y que puedes abrirla.",
                     " of the mod: without it the mod would be incomplete. Make sure it's still there and you can "
                     "open it.");
}
