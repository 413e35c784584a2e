/*
 * Runs the slow game reads on detached threads and keeps the window's shared state, status line
 * and buttons in step. A read gets copies of what it needs, puts its answer in a future and posts
 * a message; the answer enters EditorState only when take_game_answers or another caller on the
 * window's side collects it. A future's valid() therefore doubles as the mark of an answer not yet
 * taken. The button functions first decide from plain flags what is enabled, then apply it to the
 * controls.
 */
#include "editor/editor_state.h"

#include <chrono>
#include <future>
#include <thread>

#include "editor/editor_window.h"
#include "foundation/lang.h"
#include "foundation/platform.h"
#include "ui/dialog_window.h"
#include "ui/message_box.h"
#include "ui/post_to_window.h"
#include "ui/scale.h"

namespace editor {

EditorState::~EditorState() {
    // The table shares its image list: the member destroys it once the
    // window is gone. The game's reads still on their way are not waited
    // for: their futures come from promises, and their posts find no window.
    if (frame && IsWindow(frame)) DestroyWindow(frame);
}

// Null for a null window, and for one whose user data hasn't been set.
EditorState* editor_state_of(HWND window) {
    return window ? reinterpret_cast<EditorState*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

namespace {

// Runs `work` on a thread that nobody waits for: the answer goes into the
// future's own shared state, which outlives the record, and the window is
// told by a post that fails quietly once the window is gone.
template <typename Answer, typename Work>
std::future<Answer> ask_on_own_thread(HWND frame, UINT message, Work work) {
    // A promise, not std::async: the future std::async returns would block in its destructor until
    // the work ended.
    std::promise<Answer> promise;
    std::future<Answer> answer = promise.get_future();
    std::thread([promise = std::move(promise), work = std::move(work), frame, message]() mutable {
        // The answer is stored before the post, so whoever handles the message finds the future
        // ready.
        promise.set_value(work());
        if (frame) ui::post_with_retries(frame, message, 0, 0);
    }).detach();
    return answer;
}

template <typename Answer>
bool take_if_come(std::future<Answer>& future, Answer& into) {
    // A wait of zero seconds only polls. Taking the answer leaves the future invalid, so each
    // answer is taken once and later calls return false.
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    into = future.get();
    return true;
}

// The environment and mod are copied into the thread's work, which never touches the record.
// Assigning the new future drops any earlier one, and its answer with it.
void ask_for_catalogue(EditorState& state) {
    state.catalogue_on_its_way = ask_on_own_thread<CatalogueForChoices>(
        state.frame, kChoiceListsMessage,
        [environment = state.environment, mod = state.mod] { return ask_catalogue_for_choices(environment, mod); });
}

}  // namespace

void start_game_reads(EditorState& state) {
    if (state.game_reads_started) return;
    state.game_reads_started = true;
    state.files_on_their_way = ask_on_own_thread<std::vector<SettingsFileEntry>>(
        state.frame, kSettingsFilesMessage,
        [environment = state.environment, mod = state.mod] { return list_settings_files(environment, mod); });
    ask_for_catalogue(state);
}

bool take_game_answers(EditorState& state) {
    CatalogueForChoices catalogue;
    const bool lists = take_if_come(state.catalogue_on_its_way, catalogue);
    // The lists combine the engine's answer with the entries as they are now, not as they were
    // when the question was asked.
    if (lists) state.choice_lists = choice_lists_from(catalogue, state.entries);
    const bool blocks = take_if_come(state.block_list_on_its_way, state.block_list);
    // The flag is only ever raised here, so an answer taken in by a mere getter is still
    // remembered as not shown.
    state.game_answers_to_show = state.game_answers_to_show || lists || blocks;
    return lists || blocks;
}

ChoiceLists& editor_choice_lists(EditorState& state) {
    start_game_reads(state);
    take_game_answers(state);
    return state.choice_lists;
}

bool choice_lists_on_their_way(const EditorState& state) {
    // Before the reads start, the lists are on their way too: the first fill
    // of the tree doesn't wait for them.
    return !state.game_reads_started || state.catalogue_on_its_way.valid();
}

// Before the first read, a plain start is enough, as it will see the changed mod. After a failure
// with nothing outstanding, no new question is asked.
void ask_again_for_choice_lists(EditorState& state) {
    if (!state.game_reads_started) return start_game_reads(state);
    if (!state.catalogue_on_its_way.valid() && !state.choice_lists.error.empty()) return;
    // An answer still on its way may come from the files before the change:
    // it is dropped.
    ask_for_catalogue(state);
}

// Asked at most once, on the first call, which normally returns the still empty list. Its arrival
// is announced with the same message as the catalogue's.
const BlockIdsAnswer& editor_block_ids(EditorState& state) {
    if (!state.block_list_asked) {
        state.block_list_asked = true;
        state.block_list_on_its_way = ask_on_own_thread<BlockIdsAnswer>(
            state.frame, kChoiceListsMessage, [environment = state.environment] { return ask_block_ids(environment); });
    }
    take_game_answers(state);
    return state.block_list;
}

bool block_ids_on_their_way(const EditorState& state) {
    return !state.block_list_asked || state.block_list_on_its_way.valid();
}

// Both starts come first, so that there are futures to wait for. The settings file list is waited
// for but left in its future, as take_game_answers collects only the catalogue and the block list.
void wait_for_game_reads(EditorState& state) {
    start_game_reads(state);
    editor_block_ids(state);
    if (state.catalogue_on_its_way.valid()) state.catalogue_on_its_way.wait();
    if (state.block_list_on_its_way.valid()) state.block_list_on_its_way.wait();
    if (state.files_on_their_way.valid()) state.files_on_their_way.wait();
    take_game_answers(state);
}

int scale_for_dpi(const EditorState& state, int value) { return ui::scale_to_dpi(value, state.dpi); }

std::wstring get_window_text(HWND window) { return ui::window_text(window); }

void set_text_when_changed(HWND window, const std::wstring& text) {
    if (window && get_window_text(window) != text) SetWindowTextW(window, text.c_str());
}

void set_editor_status(EditorState& state, const std::string& text, COLORREF colour) {
    // The text and colour are kept even without a status line control; the self-check reads the
    // text from here.
    state.status_text = text;
    state.status_colour = colour;
    if (!state.status_line) return;
    SetWindowTextW(state.status_line, utf8_to_wide(text).c_str());
    InvalidateRect(state.status_line, nullptr, TRUE);
}

int editor_message_box(const EditorState& state, const std::wstring& text, UINT style) {
    return ui::message_box(state.frame, text, lang_text_wide("Editar el mod", "Edit the mod"), style,
                           !state.capture_path.empty());
}

// Peeking without removing lets messages sent by other threads through and leaves posted input
// queued. The redraw invalidates nothing: it paints at once only what is already waiting to be
// painted.
EditorWait::EditorWait(const EditorState& state) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (!state.frame) return;
    MSG ignored{};
    PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE);
    RedrawWindow(state.frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE);
}

EditorWait::~EditorWait() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void show_settings_view(const EditorState& state, bool settings) {
    const int table_shown = settings ? SW_SHOW : SW_HIDE;
    for (HWND window : {state.table, state.table_title, state.table_info})
        if (window) ShowWindow(window, table_shown);
    if (state.form_pane) ShowWindow(state.form_pane, settings ? SW_HIDE : SW_SHOW);
}

// With a settings file of the mod shown and no entry, undo and open are enabled while save and
// delete are not; if the file isn't in the mod, only open is.
EditorButtons editor_buttons(bool entry_shown, bool file_shown, bool file_in_mod, bool deletable_without_form) {
    EditorButtons buttons;
    buttons.delete_enabled = entry_shown || deletable_without_form;
    buttons.save_enabled = entry_shown;
    buttons.undo_enabled = entry_shown || (file_shown && file_in_mod);
    buttons.open_enabled = entry_shown || file_shown;
    buttons.undo_reads_as_in_game = file_shown;
    return buttons;
}

// Buttons not made yet are skipped. Add and close are enabled whatever the flags say.
void apply_editor_buttons(const EditorState& state, const EditorButtons& buttons) {
    const auto enable = [](HWND button, bool on) {
        if (button) EnableWindow(button, on ? TRUE : FALSE);
    };
    enable(state.add_button, true);
    enable(state.close_button, true);
    enable(state.delete_button, buttons.delete_enabled);
    enable(state.save_button, buttons.save_enabled);
    enable(state.undo_button, buttons.undo_enabled);
    enable(state.open_button, buttons.open_enabled);
    if (state.undo_button)
        SetWindowTextW(state.undo_button, buttons.undo_reads_as_in_game
                                              ? lang_text_wide("Como en el juego", "As in the game").c_str()
                                              : lang_text_wide("Deshacer cambios", "Undo changes").c_str());
}

void update_editor_buttons(const EditorState& state) {
    // The index is checked at both ends, as -1 means none and it is used on the files just below.
    const bool file_shown = state.selected_file >= 0 && size_t(state.selected_file) < state.files.size();
    const bool unreadable = state.unreadable_entry >= 0 && size_t(state.unreadable_entry) < state.entries.size();
    // An entry whose form can't be shown enables delete only when its kind keeps a single object
    // in its file.
    EditorButtons buttons =
        editor_buttons(state.selected_entry >= 0, file_shown, file_shown && state.files[size_t(state.selected_file)].in_mod,
                       unreadable && is_single_object_kind(state.entries[size_t(state.unreadable_entry)].kind));
    // A file the form can't show is mended in Notepad.
    buttons.open_enabled = buttons.open_enabled || unreadable;
    apply_editor_buttons(state, buttons);
}

}  // namespace editor
