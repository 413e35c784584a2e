// Start-up of graphical mode: fonts, brushes, the kit's environment, the
// guard against a kit run from inside its .zip, the game, the window with its
// controls, and the one message loop of the process.
#include "app/window/main_window.h"

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <uxtheme.h>

#include "app/selfcheck/self_check_undo.h"
#include "app/window/main_window_commands.h"
#include "app/window/main_window_state.h"
#include "app/window/main_window_texts.h"
#include "app/window/window_geometry.h"
#include "foundation/environment_variable.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "ui/com.h"
#include "ui/message_box.h"
#include "ui/modal_loop.h"
#include "ui/scale.h"
#include "ui/window_capture.h"

namespace app {
namespace {
HWND create_main_control(MainWindowState& state, const wchar_t* class_name, const std::wstring& text, DWORD styles,
                         int id, HFONT font, DWORD extended_style = 0) {
    HWND control =
        CreateWindowExW(extended_style, class_name, text.c_str(), WS_CHILD | WS_VISIBLE | styles, 0, 0, 10, 10,
                        state.main_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

HWND create_command_link(MainWindowState& state, const std::wstring& title, const std::wstring& note, int id) {
    HWND button = create_main_control(state, L"BUTTON", title, WS_TABSTOP | BS_COMMANDLINK, id, state.fonts.body.get());
    SendMessageW(button, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(note.c_str()));
    return button;
}

void insert_list_column(HWND list, int index, const std::wstring& text, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(text.c_str());
    column.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

void create_controls(MainWindowState& state) {
    const ui::FontSet& fonts = state.fonts;
    auto t = [](const char* spanish, const char* english) { return lang_text_wide(spanish, english); };
    const DWORD label = SS_ENDELLIPSIS | SS_NOPREFIX;
    state.my_mods_label =
        create_main_control(state, L"STATIC", t("Mis mods", "My mods"), 0, kMyModsLabelId, fonts.semibold.get());
    state.mod_list = create_main_control(state, WC_LISTVIEWW, L"",
                                         WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                                         kModListId, fonts.body.get(), WS_EX_CLIENTEDGE);
    SendMessageW(state.mod_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
    SetWindowTheme(state.mod_list, L"Explorer", nullptr);
    insert_list_column(state.mod_list, 0, L"Mod", scaled(state, 180));
    insert_list_column(state.mod_list, 1, t("Estado", "Status"), scaled(state, 100));
    state.create_button = create_command_link(
        state, t("Crear mod nuevo", "Create a new mod"),
        t("Empieza con una plantilla que ya funciona", "Start from a template that already works"), kCreateButtonId);
    state.add_button = create_main_control(state, L"BUTTON", t("Añadir un mod descargado…", "Add a downloaded mod…"),
                                           WS_TABSTOP, kAddButtonId, fonts.body.get());
    state.open_my_mods_button =
        create_main_control(state, L"BUTTON", t("Abrir la carpeta de mis mods", "Open my mods folder"), WS_TABSTOP,
                            kOpenMyModsButtonId, fonts.body.get());
    state.detail_title = create_main_control(state, L"STATIC", L"", label, kDetailTitleId, fonts.title.get());
    state.detail_line1 = create_main_control(state, L"STATIC", L"", label, kDetailLine1Id, fonts.small_text.get());
    // The summary and the status wrap onto the lines they need (layout_main_window).
    state.detail_line2 = create_main_control(state, L"STATIC", L"", SS_NOPREFIX, kDetailLine2Id, fonts.body.get());
    state.status_line = create_main_control(state, L"STATIC", L"", SS_NOPREFIX, kStatusLineId, fonts.semibold.get());
    state.open_folder_button = create_main_control(state, L"BUTTON", t("Abrir su carpeta", "Open its folder"),
                                                   WS_TABSTOP, kOpenFolderButtonId, fonts.body.get());
    state.remove_button = create_main_control(state, L"BUTTON", t("Quitar del juego", "Remove from game"), WS_TABSTOP,
                                              kRemoveButtonId, fonts.body.get());
    state.rename_button = create_main_control(state, L"BUTTON", t("Cambiar nombre…", "Rename…"), WS_TABSTOP,
                                              kRenameButtonId, fonts.body.get());
    state.share_button = create_main_control(state, L"BUTTON", t("Compartir (.zip)", "Share (.zip)"), WS_TABSTOP,
                                             kShareButtonId, fonts.body.get());
    state.edit_button = create_command_link(state, t("1.  Editar mi mod", "1.  Edit my mod"),
                                            t("Cosas nuevas y ajustes…", "New things and settings…"), kEditButtonId);
    state.check_button =
        create_command_link(state, t("2.  Revisar", "2.  Check"),
                            t("¿Está todo bien escrito?", "Is everything written right?"), kCheckButtonId);
    state.install_button =
        create_command_link(state, t("3.  Instalar", "3.  Install"),
                            t("Copia tu mod al juego", "Copies your mod into the game"), kInstallButtonId);
    state.play_button =
        create_command_link(state, t("4.  Jugar", "4.  Play"), t("Abre Vastrelle", "Starts Vastrelle"), kPlayButtonId);
    state.report_pane =
        create_main_control(state, MSFTEDIT_CLASS, L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                            kReportPaneId, fonts.body.get(), WS_EX_CLIENTEDGE);
    SendMessageW(state.report_pane, EM_SETBKGNDCOLOR, 0, ui::colour_ref(ui::palette::pane));
    SendMessageW(state.report_pane, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(scaled(state, 10), scaled(state, 10)));
    state.footer_line = create_main_control(state, L"STATIC", L"", SS_PATHELLIPSIS | SS_NOPREFIX, kFooterLineId,
                                            fonts.small_text.get());
    state.progress_bar =
        create_main_control(state, PROGRESS_CLASSW, L"", PBS_MARQUEE, kProgressBarId, fonts.body.get());
    ShowWindow(state.progress_bar, SW_HIDE);
    state.game_button = create_main_control(state, L"BUTTON", L"", WS_TABSTOP, kGameButtonId, fonts.body.get());
    state.field_guide_button = create_main_control(state, L"BUTTON", t("Guía de campos", "Field guide"), WS_TABSTOP,
                                                   kFieldGuideButtonId, fonts.body.get());
    state.help_button =
        create_main_control(state, L"BUTTON", t("Ayuda", "Help"), WS_TABSTOP, kHelpButtonId, fonts.body.get());
}

void read_capture_variables(MainWindowState& state) {
    state.capture = ui::read_capture_mode();
    std::wstring value;
    if (read_environment_variable(L"TALLERON_MOD", value)) {
        // Kept as an orphan key only when an orphan has that id (fill_mod_list).
        state.selected_mod_id = state.selected_orphan_id = wide_to_utf8(value);
    }
}

bool guard_fires(MainWindowState& state) {
    return !is_folder(state.environment.template_folder) || kit_path_shows_zip_extraction(state.environment.kit_folder);
}

// A condition that blocks the work, told at start: in a box, or in capture
// mode beside the capture, since a box there would wait for nobody.
void tell_at_start(MainWindowState& state, HWND owner, const std::string& caption, const std::string& text) {
    if (state.capture.on()) {
        write_whole_file(state.capture.path + L".txt", caption + "\n\n" + text + "\n");
        return;
    }
    ui::message_box(owner, utf8_to_wide(text), utf8_to_wide(caption), MB_ICONWARNING | MB_OK, false);
}

// A kit run from inside its .zip: whatever the user made would be lost.
void refuse_unzipped_kit(MainWindowState& state) {
    const std::string caption = lang_text("Descomprime el kit primero", "Unzip the kit first");
    const std::string text = lang_text(
        "Parece que has abierto Talleron.exe sin descomprimir el kit: lo que hicieras se perdería al cerrarlo.\n\n"
        "Cierra esto, haz clic derecho sobre el .zip del kit → «Extraer todo…», y abre Talleron.exe desde la carpeta "
        "que salga.",
        "It looks like you opened Talleron.exe without unzipping the kit: whatever you made would be lost when you "
        "close it.\n\nClose this, right-click the kit's .zip → 'Extract All…', and open Talleron.exe from the folder it "
        "makes.");
    tell_at_start(state, nullptr, caption, text);
}

// A report's lines as the text of a box, a paragraph each.
std::string box_text_of(const Report& lines) {
    std::string text;
    for (const ReportLine& line : lines) text += (text.empty() ? "" : "\n\n") + line.text;
    return text;
}

// A kit inside a game's mods folder: to it everything there is the game's,
// so it would make mods it can't see. It opens no window and makes nothing.
void refuse_kit_in_game_mods(MainWindowState& state, const std::wstring& game_folder) {
    tell_at_start(state, nullptr, lang_text("El kit no puede trabajar aquí", "The kit can't work here"),
                  box_text_of(kit_in_game_mods_report(state.environment, game_folder)));
}

// A kit where the user can't write (Program Files): mis_mods can't be made
// or takes no files, and every later failure would seem to come from
// elsewhere. The pane shows the words too once the box is gone.
void warn_unwritable_my_mods(MainWindowState& state) {
    const std::string caption = lang_text("Aquí no se pueden guardar tus mods", "Your mods can't be saved here");
    const Report lines = my_mods_unwritable_report(state.environment);
    Report report{{ReportKind::Heading, caption}};
    report.insert(report.end(), lines.begin(), lines.end());
    clear_report_pane(state);
    render_report(state, report);
    tell_at_start(state, state.main_window, caption, box_text_of(lines));
}

void register_window_class(MainWindowState& state) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = state.instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = static_cast<HICON>(LoadImageW(state.instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    window_class.hIconSm =
        static_cast<HICON>(LoadImageW(state.instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    window_class.lpszClassName = L"TalleronVastrelle";
    RegisterClassExW(&window_class);
}

PixelRect window_rectangle(MainWindowState& state, bool capture) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (capture) {
        const PixelSize size = main_window_design_size(state.dpi);
        const int32_t corner = ui::capture_corner();
        return {corner, corner, size.width, size.height};
    }
    return main_window_placement({work.left, work.top, work.right - work.left, work.bottom - work.top}, state.dpi);
}

// Run as administrator (as players try when Windows won't let them write),
// the window would get no files dropped from Explorer, which runs with less:
// the messages of a drop are let through.
void allow_drops_from_explorer(HWND window) {
    constexpr UINT kCopyGlobalData = 0x0049;
    for (const UINT message : {UINT(WM_DROPFILES), UINT(WM_COPYDATA), kCopyGlobalData})
        ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
}

void first_fill(MainWindowState& state) {
    show_game_line(state);
    layout_main_window(state);
    fill_mod_list(state);
    show_mod_details(state);
    if (const std::optional<ModRecord> mod = selected_mod(state)) show_mod_hint(state, *mod);
}

void after_show(MainWindowState& state, const std::vector<std::wstring>& paths) {
    // Game folders, mod folders or downloaded .zip files given at start (the
    // program's icon as a drop target, "Open with"): as if dropped together;
    // in capture mode too, before its action, which waits for their check.
    open_given_paths(state, paths);
    if (state.capture.on()) {
        SetTimer(state.main_window, kCaptureActionTimer, 300, nullptr);
        return;
    }
    if (!paths.empty()) return;
    if (!state.game_found) {
        main_window_box(state,
                        lang_text_wide("No encuentro Vastrelle junto al kit.\n\nEn la ventana que se abre ahora, elige "
                                       "la carpeta del juego (la que tiene Vastrelle.exe).",
                                       "I can't find Vastrelle next to the kit.\n\nIn the window that opens now, pick "
                                       "the game folder (the one with Vastrelle.exe)."),
                        lang_text_wide("Buscar el juego", "Find the game"), MB_ICONINFORMATION);
        pick_game_folder(state);
    }
}

void make_fonts_and_brushes(MainWindowState& state) {
    state.fonts = ui::make_font_set(state.dpi);
    state.body_brush = ui::make_brush(ui::palette::body);
    state.footer_brush = ui::make_brush(ui::palette::footer);
    state.header_brush = ui::make_brush(ui::palette::header);
}

// What the window made for itself goes with it, before the record itself
// goes at the end of run_main_window.
void release_fonts_and_brushes(MainWindowState& state) {
    state.fonts = {};
    state.body_brush.reset();
    state.footer_brush.reset();
    state.header_brush.reset();
}
}  // namespace

int scaled(MainWindowState& state, int units) { return ui::scale_to_dpi(units, state.dpi); }

ui::DialogLook dialog_look(MainWindowState& state) { return {state.instance, state.dpi, &state.fonts}; }

int main_window_box(MainWindowState& state, const std::wstring& text, const std::wstring& caption, UINT style) {
    return ui::message_box(state.main_window, text, caption, style, state.capture.on());
}

int run_main_window(HINSTANCE instance, const std::vector<std::wstring>& paths, const std::wstring& game_folder) {
    // The window's record, reached from the window by its procedure; it
    // outlives the window and the message loop.
    MainWindowState state;
    const ui::ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // From the system folder only: by its bare name it would be looked for
    // first in the program's folder, which is often Downloads.
    LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    state.instance = instance;
    {
        ui::ScopedWindowDc screen(nullptr, GetDC(nullptr));
        state.dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    }
    state.icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 256, 256, LR_DEFAULTCOLOR));
    if (!state.icon) state.icon = LoadIconW(nullptr, IDI_APPLICATION);
    state.environment = make_kit_environment(parent_folder(program_path()));

    // Read before the guard: in capture mode the guard must not wait on a box.
    read_capture_variables(state);
    if (guard_fires(state)) {
        refuse_unzipped_kit(state);
        return 0;
    }
    if (const std::wstring game = game_holding_kit(state.environment); !game.empty()) {
        refuse_kit_in_game_mods(state, game);
        return 0;
    }
    Report told_at_start;
    state.game_found = !game_folder.empty() ? set_game_folder(state.environment, game_folder, &told_at_start)
                                            : detect_game(state.environment, {}, &told_at_start);
    // Before the mods are listed: a self-check stopped part-way may have left
    // one changed, or under another folder name. Told in the pane.
    const Report finished = finish_stopped_self_checks(state.environment);
    told_at_start.insert(told_at_start.end(), finished.begin(), finished.end());
    const bool capture = state.capture.on();
    const int32_t screen_dpi = state.dpi;
    std::wstring dpi_text;
    if (capture && read_environment_variable(L"TALLERON_DPI", dpi_text))
        if (const int32_t dpi = parse_dpi_override(dpi_text)) state.dpi = dpi;
    make_fonts_and_brushes(state);

    register_window_class(state);
    const PixelRect rect = window_rectangle(state, capture);
    const std::wstring title = lang_text_wide("Vastrelle · Kit de mods", "Vastrelle · Mod kit");
    const DWORD extended = WS_EX_ACCEPTFILES | (capture ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : 0);
    state.main_window =
        CreateWindowExW(extended, L"TalleronVastrelle", title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect.x,
                        rect.y, rect.width, rect.height, nullptr, nullptr, instance, &state);
    allow_drops_from_explorer(state.main_window);
    create_controls(state);
    // A scaling asked for in capture mode on a screen of another: the pane
    // sizes its text by the screen's, so it is zoomed to the asked one.
    if (state.dpi != screen_dpi) SendMessageW(state.report_pane, EM_SETZOOM, state.dpi, screen_dpi);
    first_fill(state);
    ShowWindow(state.main_window, capture ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
    UpdateWindow(state.main_window);
    if (!my_mods_writable(state.environment))
        warn_unwritable_my_mods(state);
    else if (!told_at_start.empty())
        clear_report_pane(state);
    if (!told_at_start.empty()) render_report(state, told_at_start);
    after_show(state, paths);

    ui::run_main_message_loop(state.main_window);
    release_fonts_and_brushes(state);
    return 0;
}

}  // namespace app
