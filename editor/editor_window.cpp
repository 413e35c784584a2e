/*
 * Runs the modal window in which one mod's entries and settings files are edited.
 * make_editor_window reads the mod, creates the frame and its controls around one EditorState and
 * fills the tree; run_editor_window then shows the frame, sets a timer and pumps messages until
 * the window is closed. The window procedure finds that record again from the window and passes
 * notifications, commands, timers and posted messages on to the tree, the form, the settings table
 * or the functions here. Commands act on the settings file when selected_file is 0 or more,
 * otherwise on the entry at selected_entry. The busy flag holds back tree notifications while the
 * code itself changes the tree.
 */
#include "editor/editor_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>

#include <algorithm>

#include "content/choice_lists.h"
#include "content/content_entries.h"
#include "editor/add_delete.h"
#include "editor/editor_layout.h"
#include "editor/editor_self_check.h"
#include "editor/editor_tree.h"
#include "editor/entry_form.h"
#include "editor/form_pane.h"
#include "editor/settings_editing.h"
#include "editor/settings_table.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "ui/dialog_window.h"
#include "ui/gdi_holders.h"
#include "ui/look.h"
#include "ui/modal_loop.h"
#include "ui/window_capture.h"
#include "ui/window_record.h"

namespace editor {
namespace {
constexpr int kTreeId = 300;
constexpr int kTableId = 308;
constexpr int kTableInfoId = 310;
constexpr int kTableTitleId = 309;
constexpr int kStatusId = 307;
// Both timers are used once: their WM_TIMER branch kills them before it does the work, so work
// that pumps messages isn't started a second time by the same timer.
constexpr UINT_PTR kCaptureTimer = 1;
constexpr UINT_PTR kGameReadsTimer = 2;

LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Both classes must exist before make_editor_window creates the frame and create_editor_controls
// the form pane, as creation goes by class name. The pane is a child window and gets no icon.
void register_editor_classes(HINSTANCE instance, HICON icon) {
    ui::register_window_class_once(instance, kEditorWindowClass, editor_window_proc, icon);
    ui::register_window_class_once(instance, kFormPaneClass, form_pane_proc, nullptr);
}

// The part of the primary screen that the taskbar leaves free, as a position and a size. A taskbar
// 60 pixels wide at the left of a 1920 by 1080 screen gives {60, 0, 1860, 1080}. If the system
// call fails, the rectangle set beforehand stands.
PixelRect work_area() {
    RECT area{0, 0, 1280, 1024};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Makes a child of the frame at a stand-by position and size; layout_editor_window gives it the
// real ones. A child window has no menu, so Windows takes its id through the menu argument, hence
// the cast.
HWND make_control(EditorState& state, DWORD extended, const wchar_t* class_name, const std::wstring& text,
                  DWORD style, int id, HFONT font) {
    HWND control = CreateWindowExW(extended, class_name, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                   scale_for_dpi(state, 10), scale_for_dpi(state, 10), state.frame,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance, &state);
    // The form pane is made without a font: its controls are given theirs one by one in
    // create_form_control.
    if (control && font) SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    return control;
}

// Needs state.frame and the fonts to be there. The order of creation is also the order in which
// dialog-style Tab navigation goes through these siblings, so moving a call here moves its control
// in that order.
void create_editor_controls(EditorState& state) {
    state.tree = make_control(state, WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                              WS_TABSTOP | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_HASBUTTONS,
                              kTreeId, state.fonts.body.get());
    state.add_button = make_control(state, 0, L"BUTTON", lang_text_wide("+ Añadir…", "+ Add…"), WS_TABSTOP,
                                    kAddButtonId, state.fonts.semibold.get());
    state.delete_button = make_control(state, 0, L"BUTTON", lang_text_wide("Borrar", "Delete"), WS_TABSTOP,
                                       kDeleteButtonId, state.fonts.body.get());
    // WS_EX_CONTROLPARENT lets Tab navigation go into the form's own inputs instead of stopping at
    // the pane, and WS_CLIPCHILDREN keeps the pane's painting off them.
    state.form_pane = make_control(state, WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, kFormPaneClass, L"",
                                   WS_CLIPCHILDREN | WS_VSCROLL, 0, nullptr);
    state.status_line =
        make_control(state, 0, L"STATIC", L"", SS_ENDELLIPSIS | SS_NOPREFIX, kStatusId, state.fonts.small_text.get());
    state.open_button = make_control(state, 0, L"BUTTON", lang_text_wide("Abrir su archivo", "Open its file"),
                                     WS_TABSTOP, kOpenButtonId, state.fonts.body.get());
    state.undo_button = make_control(state, 0, L"BUTTON", lang_text_wide("Deshacer cambios", "Undo changes"),
                                     WS_TABSTOP, kUndoButtonId, state.fonts.body.get());
    state.save_button = make_control(state, 0, L"BUTTON", lang_text_wide("Guardar", "Save"),
                                     WS_TABSTOP | BS_DEFPUSHBUTTON, kSaveButtonId, state.fonts.semibold.get());
    state.close_button = make_control(state, 0, L"BUTTON", lang_text_wide("Cerrar", "Close"), WS_TABSTOP,
                                      kCloseButtonId, state.fonts.body.get());
    state.table_title =
        make_control(state, 0, L"STATIC", L"", SS_ENDELLIPSIS | SS_NOPREFIX, kTableTitleId, state.fonts.title.get());
    state.table_info = make_control(state, WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    WS_VSCROLL | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL, kTableInfoId,
                                    state.fonts.small_text.get());
    // The table shares its image list so that the editor destroys it once.
    state.table = make_control(state, WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                               WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                                   LVS_SHAREIMAGELISTS,
                               kTableId, state.fonts.body.get());
}

void set_up_tree_and_table(EditorState& state) {
    SetWindowTheme(state.tree, L"Explorer", nullptr);
    SetWindowTheme(state.table, L"Explorer", nullptr);
    SendMessageW(state.tree, TVM_SETITEMHEIGHT, WPARAM(scale_for_dpi(state, 24)), 0);
    SendMessageW(state.table, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A report-mode list view makes its rows at least as tall as its small images, so the height
    // of 20 units here is what sets the row height. The state owns the list and must keep it for
    // as long as the table uses it.
    state.row_image_list = ui::make_spacer_image_list(scale_for_dpi(state, 14), scale_for_dpi(state, 20));
    SendMessageW(state.table, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(state.row_image_list.get()));
    const char* headings[4][2] = {
        {"Ajuste", "Setting"}, {"Valor", "Value"}, {"En inglés", "In English"}, {"En el juego", "In the game"}};
    // The index is both the column's place and its heading. The width of 150 only lasts until
    // size_settings_columns runs, which layout_editor_window calls once a settings file is shown.
    // The text is held in a local string because pszText wants a buffer that isn't const.
    for (int i = 0; i < 4; ++i) {
        std::wstring text = lang_text_wide(headings[i][0], headings[i][1]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = scale_for_dpi(state, 150);
        column.pszText = text.data();
        SendMessageW(state.table, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
    }
}

// Right and bottom lie one past the last pixel, as GDI expects: {10, 5, 100, 30} becomes {10, 5,
// 110, 35}.
RECT to_rect(const PixelRect& place) { return {place.x, place.y, place.x + place.width, place.y + place.height}; }

// Serves WM_PAINT and WM_PRINTCLIENT alike, so it draws on the DC it is given and takes the size
// from the window. WM_ERASEBKGND erases nothing, which leaves the background to the two fills
// here.
void paint_editor(const EditorState& state, HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const EditorHeader header = editor_header(client.right, state.dpi);
    RECT band = to_rect(header.band);
    RECT rest = client;
    // The second fill starts where the band ends, so no pixel is painted in one colour and then in
    // the other, which would flicker while the window is resized.
    rest.top = band.bottom;
    FillRect(dc, &band, ui::make_brush(ui::palette::header).get());
    FillRect(dc, &rest, state.window_brush.get());
    if (state.icon)
        DrawIconEx(dc, header.icon.x, header.icon.y, state.icon, header.icon.width, header.icon.height, 0, nullptr,
                   DI_NORMAL);
    SetBkMode(dc, TRANSPARENT);
    {
    // Has a block of its own so that this selection is undone before the subtitle's font is
    // selected: the two holders then don't overlap on the DC.
    ui::ScopedSelect title_font(dc, state.fonts.title.get());
    SetTextColor(dc, ui::colour_ref(ui::palette::header_title));
    const std::string name = text_for_display(state.mod.name, 200);
    // The joined strings are temporaries that live until this statement ends, so the pointers
    // taken from them are good only within it.
    const std::wstring title = utf8_to_wide(lang_text(("Editar «" + name + "»").c_str(), ("Edit '" + name + "'").c_str()));
    TextOutW(dc, header.text_left, header.title_top, title.c_str(), int(title.size()));
    }
    ui::ScopedSelect subtitle_font(dc, state.fonts.small_text.get());
    SetTextColor(dc, ui::colour_ref(ui::palette::header_subtitle));
    const std::wstring subtitle = lang_text_wide("Elige algo a la izquierda y cambia sus casillas. Se guarda solo.",
                                                 "Pick something on the left and change its fields. It saves itself.");
    TextOutW(dc, header.text_left, header.subtitle_top, subtitle.c_str(), int(subtitle.size()));
}

// The path is quoted because it may hold spaces, which would otherwise split it into several
// arguments. Notepad isn't waited for: what is changed there is picked up later, by
// reread_on_activation for a settings file or by Undo for an entry.
void open_in_notepad(const EditorState& state, const std::wstring& relative) {
    const std::wstring quoted = L"\"" + mod_content_path(state.mod, relative) + L"\"";
    ShellExecuteW(state.frame, L"open", L"notepad.exe", quoted.c_str(), nullptr, SW_SHOWNORMAL);
}

// Tries three cases in this order: a shown settings file, an entry that couldn't be read, and the
// selected entry. The last is saved before it is opened, so that Notepad shows what the form
// shows.
void open_its_file(EditorState& state) {
    if (state.selected_file >= 0 && size_t(state.selected_file) < state.files.size()) {
        // Held by value, so that the calls below don't depend on the list of files staying as it
        // is.
        const std::wstring relative = state.files[size_t(state.selected_file)].path;
        std::string message;
        if (!copy_game_file_to_mod(state.environment, state.mod, relative, message)) {
            set_editor_status(state, message, kStatusFailure);
            return;
        }
        // Counts as a save even if nothing is then changed in Notepad, since the mod's folder may
        // have gained a file. run_editor_window returns this flag to its caller.
        state.saved = true;
        refresh_changed_mark(state);
        open_in_notepad(state, relative);
        set_editor_status(state,
                          lang_text("Abierta la copia de tu mod en el Bloc de notas: al guardar allí y volver, la "
                                    "tabla se pone al día.",
                                    "Your mod's copy is open in Notepad: when you save there and come back, the table "
                                    "updates."),
                          kStatusInfo);
        return;
    }
    if (state.selected_entry < 0 && state.unreadable_entry >= 0 && size_t(state.unreadable_entry) < state.entries.size()) {
        // Nothing to save first; the tree reads the file again only when
        // the editor opens.
        open_in_notepad(state, state.entries[size_t(state.unreadable_entry)].path);
        set_editor_status(state,
                          lang_text("Abierto en el Bloc de notas. Cuando lo hayas arreglado allí, cierra el editor y "
                                    "vuelve a abrirlo para editarlo aquí.",
                                    "Opened in Notepad. Once you have fixed it there, close the editor and open it "
                                    "again to edit it here."),
                          kStatusInfo);
        return;
    }
    // selected_entry is tested again after the save, because the index below is only good if an
    // entry is still selected then.
    if (state.selected_entry < 0 || !save_current_entry(state, false) || state.selected_entry < 0) return;
    open_in_notepad(state, state.entries[size_t(state.selected_entry)].path);
    set_editor_status(state,
                      lang_text("Abierto en el Bloc de notas. Al volver, pulsa «Deshacer cambios» para ver lo que "
                                "cambiaste allí.",
                                "Opened in Notepad. When you come back, press 'Undo changes' to see what you changed "
                                "there."),
                      kStatusInfo);
}

// Handles both the editor's buttons and IDCANCEL, which dialog-style navigation sends for Esc.
// Which view is shown is read once, before a command can change it.
void on_command(EditorState& state, int id) {
    const bool file_shown = state.selected_file >= 0;
    switch (id) {
        case IDCANCEL:
        case kCloseButtonId: close_editor(state); break;
        case kAddButtonId: show_add_menu(state); break;
        case kDeleteButtonId: ask_and_delete_entry(state); break;
        case kSaveButtonId:
            if (file_shown) {
                // For a settings file, Save opens the selected row for changing, and only while
                // the table has the focus. A click on the button takes that focus away, so this is
                // for a command that arrives with the focus still in the table. LVM_GETNEXTITEM
                // gives -1 when no row is selected.
                if (GetFocus() == state.table)
                    change_settings_value(state,
                                          int(SendMessageW(state.table, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
            } else {
                // Marks the entry as changed first, so that an explicit Save doesn't depend on a
                // field having been touched.
                if (state.selected_entry >= 0) state.dirty = true;
                save_current_entry(state, false);
            }
            break;
        case kUndoButtonId:
            if (file_shown) {
                ask_revert_settings_file(state);
            } else if (state.selected_entry >= 0) {
                // Selecting the entry that is already selected shows it afresh from its file,
                // which drops what was typed in the form.
                select_content_entry(state, state.selected_entry);
                set_editor_status(state,
                                  lang_text("Cambios deshechos: está como en el archivo.",
                                            "Changes undone: it's as in the file."),
                                  kStatusInfo);
            }
            break;
        case kOpenButtonId: open_its_file(state); break;
        default: break;
    }
}

// The settings table is asked first and, when the notification is its own, gives the value to
// return. For the tree the return value matters in one case: TRUE to TVN_SELCHANGINGW refuses the
// new selection and leaves the old node selected.
LRESULT on_notify(EditorState& state, const NMHDR& header) {
    LRESULT result = 0;
    if (handle_settings_table_notify(state, &header, result)) return result;
    if (header.idFrom == kTreeId) {
        // Selections made by the code while it refills the tree are let through without saving or
        // showing anything.
        if (state.busy) return 0;
        const NMTREEVIEWW& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (header.code == TVN_SELCHANGINGW)
            return tree_selection_changing(state, change.itemNew.lParam) ? TRUE : FALSE;
        if (header.code == TVN_SELCHANGEDW) tree_selection_changed(state, change.itemNew.lParam);
    }
    return 0;
}

// Picks up what another program wrote while the editor was in the background. It does nothing with
// no settings file shown, during a refill, in a capture run or for a file too large for the table;
// a file that can't be opened leaves the table with what it had.
void reread_on_activation(EditorState& state) {
    if (state.selected_file < 0 || state.busy || !state.capture_path.empty() ||
        settings_file_too_large(state, state.files[size_t(state.selected_file)].path))
        return;
    SettingsDocument fresh;
    std::string message;
    if (!open_settings_file(state.environment, state.mod, state.files[size_t(state.selected_file)].path, fresh,
                            message))
        return;
    // The two documents of the mod are compared as values, so coming back with nothing changed
    // leaves the table and the status line alone.
    if (json_equal(fresh.mod, state.document.mod) && json_equal(fresh.mod_en, state.document.mod_en)) return;
    // The new document goes in before the mark and the table are refreshed, so that both follow
    // what was just read.
    state.document = std::move(fresh);
    refresh_changed_mark(state);
    refresh_settings_table(state);
    set_editor_status(state, lang_text("Leído otra vez del archivo.", "Read again from the file."), kStatusInfo);
}

// Windows asks for the colours of read-only edit boxes with this same message, which is why
// table_info is handled here too. The brushes returned belong to the state: Windows paints with
// them after this function has returned and doesn't delete them.
LRESULT static_colour(const EditorState& state, HDC dc, HWND control) {
    using ui::colour_ref;
    namespace palette = ui::palette;
    SetBkColor(dc, colour_ref(palette::body));
    if (control == state.table_info) {
        SetBkColor(dc, colour_ref(palette::pane));
        SetTextColor(dc, colour_ref(palette::grey_text));
        return LRESULT(state.white_brush.get());
    }
    SetTextColor(dc, control == state.status_line  ? state.status_colour
                     : control == state.table_title ? colour_ref(palette::heading_text)
                                                     : colour_ref(palette::dark_text));
    return LRESULT(state.window_brush.get());
}

// Limits how small the window can be dragged. The work area is asked for anew, so a changed
// taskbar or resolution counts from the next resize.
void on_min_max_info(const EditorState& state, MINMAXINFO& info) {
    const PixelRect area = work_area();
    const PixelRect smallest = editor_minimum_size(area.width, area.height, state.dpi);
    info.ptMinTrackSize.x = smallest.width;
    info.ptMinTrackSize.y = smallest.height;
}

// The answers of the game's reads that have come: the tree's recipe names
// and the form's lists of the game's follow them, a failure is said, and an
// add that waited for the pick lists goes on.
void show_game_answers(EditorState& state) {
    // Both flags are taken before take_game_answers runs. Only a list that was on its way before
    // it and no longer is after it has just come, so a failure is said once and not again at each
    // later message.
    const bool lists_coming = state.game_reads_started && choice_lists_on_their_way(state);
    const bool blocks_coming = state.block_list_asked && block_ids_on_their_way(state);
    take_game_answers(state);
    // While busy is set the answers are kept but not shown, and game_answers_to_show stays set for
    // a later call.
    if (state.game_answers_to_show && !state.busy) {
        state.game_answers_to_show = false;
        show_recipe_names(state);
        if (state.selected_file < 0) refill_game_choices(state);
        std::string failure;
        if (lists_coming && !choice_lists_on_their_way(state)) failure = state.choice_lists.error;
        // The status line holds one message, so a failed block list is said only if the other
        // lists didn't fail at the same time.
        if (failure.empty() && blocks_coming && !block_ids_on_their_way(state) && !state.block_list.answered)
            failure = state.block_list.error;
        // Said unless the status line already says something that went well or wrong.
        if (!failure.empty() && state.status_colour == kStatusInfo)
            set_editor_status(state,
                              lang_text("No se pudo leer la lista del juego: ", "The game's list couldn't be read: ") +
                                  failure,
                              kStatusFailure);
    }
    // Outside the condition above, so an add that waits gets its chance even when there was
    // nothing new to show.
    go_on_with_waiting_add(state);
}

// The session ends (shutting down, signing out, an installer's restart
// manager): the shown entry is saved as Close saves it; a failed save keeps
// the session from ending where Windows lets it.
bool save_for_session_end(EditorState& state, HWND window) {
    // The reason given to Windows when the save fails stays registered until WM_ENDSESSION reports
    // that the session goes on after all and takes it back.
    if (save_current_entry(state, true)) return true;
    ShutdownBlockReasonCreate(window, lang_text_wide("Lo último que cambiaste en el editor no se pudo guardar.",
                                                     "What you last changed in the editor couldn't be saved.")
                                          .c_str());
    return false;
}

LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    EditorState* found = ui::record_of<EditorState>(window, message, lparam);
    // The first WM_GETMINMAXINFO comes before the creation messages that carry the record, so
    // there is none to find yet and the default handling answers it.
    if (!found) return DefWindowProcW(window, message, wparam, lparam);
    EditorState& state = *found;
    switch (message) {
        // Only marks the record as closed. The record itself belongs to run_editor_window, which
        // still reads `saved` from it after the loop.
        case WM_DESTROY: state.closed = true; return 0;
        case WM_SIZE:
            // Sizes also come while the frame is being created. The tree is the first control
            // made, so without it there is nothing to lay out.
            if (state.tree) layout_editor_window(state);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) reread_on_activation(state);
            // Still goes to the default handling, which gives the activated window the keyboard
            // focus.
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_PAINT: {
            ui::ScopedPaint paint(window);
            paint_editor(state, window, paint.dc());
            return 0;
        }
        case WM_PRINTCLIENT: paint_editor(state, window, reinterpret_cast<HDC>(wparam)); return 0;
        // Says that the background is done, though paint_editor is what fills it: erasing first
        // would show as flicker.
        case WM_ERASEBKGND: return 1;
        case WM_CLOSE: close_editor(state); return 0;
        case WM_QUERYENDSESSION: return save_for_session_end(state, window) ? TRUE : FALSE;
        case WM_ENDSESSION:
            // The session can end even after a refusal, so the save is tried once more. With
            // wparam zero the ending was called off and the window no longer has a reason to
            // block.
            if (wparam) save_current_entry(state, true);
            else ShutdownBlockReasonDestroy(window);
            return 0;
        case WM_SETCURSOR:
            // An add waits for the game's lists: the window works meanwhile.
            if (state.add_waiting_for_lists && LOWORD(lparam) == HTCLIENT) {
                // A child passes WM_SETCURSOR to its parent before it sets its own cursor, and
                // TRUE ends it there, so the busy arrow shows over the controls as well. The
                // HTCLIENT test leaves the borders their sizing arrows.
                SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
                return TRUE;
            }
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_ENABLE:
            // A dialog that closes enables this window again. An add that was held up behind it is
            // then tried again, by a posted message so that the enabling finishes first.
            if (wparam && state.add_waiting_for_lists) PostMessageW(window, kChoiceListsMessage, 0, 0);
            return 0;
        case WM_TIMER:
            if (wparam == kCaptureTimer) {
                KillTimer(window, kCaptureTimer);
                run_editor_self_check(state);
            }
            if (wparam == kGameReadsTimer) {
                KillTimer(window, kGameReadsTimer);
                start_game_reads(state);
            }
            return 0;
        case WM_GETMINMAXINFO: on_min_max_info(state, *reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
        case WM_NOTIFY: return on_notify(state, *reinterpret_cast<const NMHDR*>(lparam));
        case WM_COMMAND:
            if (handle_settings_table_command(state, wparam)) return 0;
            // The low word is the control's id. The notification code in the high word isn't
            // looked at.
            on_command(state, LOWORD(wparam));
            return 0;
        case WM_CTLCOLORSTATIC:
            return static_colour(state, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        default:
            if (message == kRefillTreeMessage) {
                refill_tree_after_change(state);
                return 0;
            }
            if (message == kSettingsFilesMessage) {
                settle_settings_files(state);
                return 0;
            }
            if (message == kChoiceListsMessage) {
                show_game_answers(state);
                return 0;
            }
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// Where the window opens: in capture mode at the design size in the capture
// corner; else within the work area, centred.
PixelRect window_place(const EditorState& state) {
    if (state.capture_path.empty()) return editor_placement(work_area(), state.dpi);
    PixelRect place = editor_design_size(state.dpi);
    place.x = place.y = ui::capture_corner();
    return place;
}
}  // namespace

// Moves the controls of both views, shown or hidden, so the other view is already in place when it
// appears.
void layout_editor_window(EditorState& state) {
    RECT client{};
    GetClientRect(state.frame, &client);
    const EditorLayout layout = editor_layout(client.right, client.bottom, state.dpi);
    const auto place = [](HWND window, const PixelRect& at) {
        MoveWindow(window, at.x, at.y, at.width, at.height, TRUE);
    };
    place(state.tree, layout.tree);
    place(state.add_button, layout.add_button);
    place(state.delete_button, layout.delete_button);
    place(state.form_pane, layout.form_pane);
    place(state.table_title, layout.table_title);
    place(state.table_info, layout.table_info);
    place(state.table, layout.table);
    place(state.close_button, layout.close_button);
    place(state.save_button, layout.save_button);
    place(state.undo_button, layout.undo_button);
    place(state.open_button, layout.open_button);
    place(state.status_line, layout.status_line);
    // The columns are fitted only while the table is shown, and not in the middle of a refill.
    if (state.selected_file >= 0 && !state.busy) size_settings_columns(state);
    // The header band spans the window, so a new width changes more than the strip that was
    // uncovered: the whole frame is painted again.
    InvalidateRect(state.frame, nullptr, TRUE);
}

// The steps depend on one another: the mod is read before its entries, the brushes and classes are
// there before the window that uses them, the controls before they are filled, and the layout
// before the form. Returning null destroys the half-made record.
std::unique_ptr<EditorState> make_editor_window(const EditorUiContext& context, HWND owner,
                                                const KitEnvironment& environment, const std::wstring& mod_folder) {
    auto state = std::make_unique<EditorState>();
    state->instance = context.instance;
    state->icon = context.icon;
    state->dpi = context.dpi;
    state->fonts = ui::make_font_set(state->dpi);
    state->capture_path = context.capture_path;
    state->capture = context.capture;
    state->environment = environment;
    // The id the kit's list gives the folder: the mod's install record, and
    // with it the game's own files, is found by it.
    if (!read_mod_as_installed(environment, mod_folder, state->mod)) return nullptr;
    const bool capture = !state->capture_path.empty();
    // From here on each way out puts the arrow back; the return above comes before the cursor is
    // changed.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    state->entries = list_mod_content(state->mod);
    state->window_brush = ui::make_brush(ui::palette::body);
    state->white_brush = ui::make_brush(ui::palette::pane);
    register_editor_classes(state->instance, state->icon);

    const PixelRect place = window_place(*state);
    const std::wstring title =
        utf8_to_wide(lang_text("Editar el mod · ", "Edit the mod · ") + text_for_display(state->mod.name, 200));
    // A capture window takes no focus and has no taskbar button. The record travels as the last
    // argument, which is how the window procedure comes to know it.
    state->frame = CreateWindowExW(capture ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : 0, kEditorWindowClass,
                                   title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y,
                                   place.width, place.height, owner, nullptr, state->instance, state.get());
    if (!state->frame) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return nullptr;
    }
    create_editor_controls(*state);
    set_up_tree_and_table(*state);
    show_settings_view(*state, false);
    // The first view is the mod's own content; what reads the game's files
    // comes after it (start_game_reads), except in a capture, which shows
    // the whole tree at once.
    if (capture) wait_for_game_reads(*state);
    // Keeps on_notify from treating selections made during the filling as the player's.
    state->busy = true;
    fill_editor_tree(*state, -1);
    state->busy = false;
    layout_editor_window(*state);
    // With nothing selected the form shows its invitation to pick something. This comes after the
    // layout because the form is built for the width its pane has at that moment.
    select_content_entry(*state, -1);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return state;
}

// Goes through the top-level windows of this thread, so it must be called on the thread that runs
// the editor. With no editor found there is nothing to close and the answer is true.
bool close_editor_of(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        // TRUE goes on to the next window and FALSE ends the search. The owner is compared as well
        // as the class, so an editor opened over another window isn't taken for this one's.
        if (lstrcmpW(name, kEditorWindowClass) != 0 || GetWindow(window, GW_OWNER) != search->owner) return TRUE;
        search->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    EditorState* state = editor_state_of(search.found);
    if (!state) return true;
    // A box or dialog of the editor's own is open: it is answered first.
    if (!IsWindowEnabled(search.found)) {
        SetForegroundWindow(search.found);
        return false;
    }
    return close_editor(*state);
}

// Keeps the record in `made` until it returns, which the loop, the before_quit call and the final
// read of `saved` all rely on.
bool run_editor_window(const EditorUiContext& context, HWND owner, const KitEnvironment& environment,
                       const std::wstring& mod_folder) {
    std::unique_ptr<EditorState> made = make_editor_window(context, owner, environment, mod_folder);
    if (!made) return false;
    EditorState& state = *made;
    ui::ModalWindow modal;
    modal.window = state.frame;
    if (!state.capture_path.empty()) {
        // The owner stays as it is: a capture run never waits on the player.
        ShowWindow(state.frame, SW_SHOWNOACTIVATE);
        UpdateWindow(state.frame);
        // The screen needs a moment to show the window before it is copied.
        SetTimer(state.frame, kCaptureTimer, 300, nullptr);
    } else {
        // The owner is disabled only on this path, which is what makes the editor modal, and
        // modal.owner is set together with it.
        modal.owner = owner;
        if (owner) EnableWindow(owner, FALSE);
        ShowWindow(state.frame, SW_SHOW);
        if (!state.entries.empty()) {
            // Selects the first entry of the first category that has any: with an empty first
            // category and three entries in the second, it is the first of those three. busy is
            // off by now, so the selection goes through on_notify like a click and fills the form.
            for (HTREEITEM root = TreeView_GetRoot(state.tree); root; root = TreeView_GetNextSibling(state.tree, root))
                if (HTREEITEM child = TreeView_GetChild(state.tree, root)) {
                    TreeView_SelectItem(state.tree, child);
                    show_tree_selection(state);
                    break;
                }
        }
        // A timer comes once the first view is painted: the reads of the
        // game's files then start, and don't slow the first view down.
        SetTimer(state.frame, kGameReadsTimer, 1, nullptr);
    }
    // A quit message ends the window (its record is still there) and goes on
    // to the loop that owns it. The program ends either way: the shown entry
    // is saved as Close saves it, and a save that fails says why in its box.
    modal.before_quit = [&state] { save_current_entry(state, true); };
    ui::run_modal_window(modal);
    return state.saved;
}

}  // namespace editor
