// The system's folder and file pickers, owned by the main window.
#include <shobjidl.h>

#include "app/main_window_commands.h"
#include "app/main_window_state.h"
#include "foundation/lang.h"

namespace {
// Releases a COM interface when it goes out of scope.
template <typename T>
struct ComHeld {
    // Starts null so that the destructor releases only what a call filled in; a copy of a filled
    // holder would release the same reference twice.
    T* pointer = nullptr;
    ~ComHeld() {
        if (pointer) pointer->Release();
    }
};

bool show_picker(IFileOpenDialog* dialog, std::wstring& path) {
    // Show also returns a failure code when the user cancels, so cancelling and a real error both
    // give false and leave path untouched.
    if (FAILED(dialog->Show(main_state().main_window))) return false;
    ComHeld<IShellItem> item;
    if (FAILED(dialog->GetResult(&item.pointer))) return false;
    wchar_t* chosen = nullptr;
    if (FAILED(item.pointer->GetDisplayName(SIGDN_FILESYSPATH, &chosen))) return false;
    path = chosen;
    // The shell allocates the name with COM's task allocator, so it is freed here, after path has
    // taken its own copy.
    CoTaskMemFree(chosen);
    return true;
}
}  // namespace

bool pick_folder(const std::wstring& title, std::wstring& path) {
    ComHeld<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.pointer))))
        return false;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.pointer->GetOptions(&options);
    // Added to the options the dialog already has; FOS_FORCEFILESYSTEM keeps out items without a
    // disk path, which show_picker needs.
    dialog.pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog.pointer->SetTitle(title.c_str());
    return show_picker(dialog.pointer, path);
}

bool pick_zip_file(std::wstring& path) {
    ComHeld<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.pointer))))
        return false;
    const std::wstring type_name = lang_text_wide("Mod comprimido (*.zip)", "Zipped mod (*.zip)");
    // The filter holds only a pointer into type_name, which must outlive the SetFileTypes call.
    const COMDLG_FILTERSPEC types[] = {{type_name.c_str(), L"*.zip"}};
    dialog.pointer->SetFileTypes(1, types);
    dialog.pointer->SetTitle(lang_text_wide("Elige el .zip del mod que descargaste", "Pick the mod's .zip you downloaded").c_str());
    return show_picker(dialog.pointer, path);
}
