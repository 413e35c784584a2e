// The system's folder and file pickers, owned by the main window.
#include <shobjidl.h>

#include "app/window/main_window_commands.h"
#include "app/window/main_window_state.h"
#include "foundation/lang.h"
#include "ui/com.h"

namespace app {
namespace {
// Returns false when the user cancels as well as on an error, since Show reports a cancel as a
// failure. The path is written only on success.
bool show_picker(MainWindowState& state, IFileOpenDialog* dialog, std::wstring& path) {
    if (FAILED(dialog->Show(state.main_window))) return false;
    ui::ComHeld<IShellItem> item;
    if (FAILED(dialog->GetResult(item.out()))) return false;
    wchar_t* chosen = nullptr;
    // Fails for an item that has no file system path. On success the string belongs to the caller,
    // so it is copied and then freed.
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen))) return false;
    path = chosen;
    CoTaskMemFree(chosen);
    return true;
}
}  // namespace

// COM must already be initialised on the calling thread.
bool pick_folder(MainWindowState& state, const std::wstring& title, std::wstring& path) {
    ui::ComHeld<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()))))
        return false;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Adds to the options read above, so the dialog keeps its defaults.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(title.c_str());
    return show_picker(state, dialog.get(), path);
}

bool pick_zip_file(MainWindowState& state, std::wstring& path) {
    ui::ComHeld<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()))))
        return false;
    const std::wstring type_name = lang_text_wide("Mod comprimido (*.zip)", "Zipped mod (*.zip)");
    // The filter holds bare pointers, so type_name must stay alive until SetFileTypes has
    // returned.
    const COMDLG_FILTERSPEC types[] = {{type_name.c_str(), L"*.zip"}};
    dialog->SetFileTypes(1, types);
    dialog->SetTitle(lang_text_wide("Elige el .zip del mod que descargaste", "Pick the mod's .zip you downloaded").c_str());
    return show_picker(state, dialog.get(), path);
}

}  // namespace app
