// The window layer with real (hidden) windows on a virtual display: the
// modal loop however its window ends, capture mode's box answers, a
// window's record, results posted from other threads and dialogs made from
// a table.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/support/owner_at_destroy.h"
#include "ui/dialog_window.h"
#include "ui/message_box.h"
#include "ui/modal_loop.h"
#include "ui/post_to_window.h"
#include "ui/scale.h"
#include "ui/window_record.h"

namespace {
using namespace ui;

// The owners use the system's STATIC class, so a watch on this name counts the modal windows
// alone.
constexpr wchar_t kModalClass[] = L"TalleronPruebaModal";

// Without WS_VISIBLE the window never appears, and as a popup it takes the argument as its owner,
// not as a parent. STATIC is a system class and needs no registration.
HWND plain_window(HWND owner = nullptr) {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, owner, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Can be called repeatedly, as a class already registered is accepted. DefWindowProcW destroys the
// window on WM_CLOSE, which TakenMessagesSkipTheWindow depends on.
HWND modal_window(HWND owner) {
    register_window_class_once(GetModuleHandleW(nullptr), kModalClass, DefWindowProcW, nullptr);
    return CreateWindowExW(0, kModalClass, L"", WS_POPUP, 0, 0, 200, 100, owner, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Takes the quit off the queue as well as reporting it, so it can't end the loop of the next case
// or test. The code is written only when the result is true.
bool quit_waiting(int& code) {
    MSG quit{};
    if (!PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = static_cast<int>(quit.wParam);
    return true;
}

// The ways a modal window can go: destroyed directly, ended through end_modal_window, by the
// program's quit, or along with its owner.
enum class Ending { ClosedByItself, EndedAsModal, Quit, OwnerDestroyed };

struct EndingCase {
    Ending ending;
    const char* label;
    ModalEnd result;
    bool owner_left;  // the owner is still there afterwards
};

// The window to end and how, for the timer that ends it once the loop runs.
struct Ender {
    HWND window = nullptr;
    HWND owner = nullptr;
    Ending ending = Ending::ClosedByItself;
    bool owner_disabled_meanwhile = false;
};
// A timer callback gets no pointer of the caller's, so the case travels through this global. Test
// and callback run on the same thread, so it needs no lock.
Ender g_ender;

// Runs from inside the modal loop, which dispatches the timer's message. The timer repeats until
// killed, so it is killed before anything else can pump messages and start the ending twice.
void CALLBACK end_from_inside(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // Read before the switch, because one of the endings destroys the owner.
    g_ender.owner_disabled_meanwhile = !IsWindowEnabled(g_ender.owner);
    switch (g_ender.ending) {
        case Ending::ClosedByItself: DestroyWindow(g_ender.window); break;
        case Ending::EndedAsModal: end_modal_window(g_ender.window); break;
        case Ending::Quit: PostQuitMessage(7); break;
        // Windows destroys owned windows along with their owner, so the modal window goes without
        // being named.
        case Ending::OwnerDestroyed: DestroyWindow(g_ender.owner); break;
    }
}

// For each ending the timer is set first and the loop entered after it, so the window goes while
// run_modal_window is in charge. Then the result, the state of both windows and any quit left in
// the queue are checked.
TEST(ModalLoop, EndsHoweverItsWindowGoesAndGivesTheOwnerBackFirst) {
    const EndingCase cases[] = {
        {Ending::ClosedByItself, "destroyed", ModalEnd::Closed, true},
        {Ending::EndedAsModal, "ended as modal", ModalEnd::Closed, true},
        {Ending::Quit, "quit", ModalEnd::Quit, true},
        {Ending::OwnerDestroyed, "owner destroyed", ModalEnd::Closed, false},
    };
    for (const EndingCase& c : cases) {
        HWND owner = plain_window();
        ASSERT_TRUE(owner);
        HWND window = modal_window(owner);
        ASSERT_TRUE(window);
        // Must be filled before the timer is set, since the callback reads it.
        g_ender = {window, owner, c.ending, false};
        // A new watch for each case starts with an empty list, so entries from an earlier window
        // can't count.
        OwnerAtDestroy watch(kModalClass);
        ASSERT_TRUE(watch.watching());
        // With no window given, the timer belongs to the thread and its id is chosen by Windows;
        // the callback receives that id to kill it.
        ASSERT_NE(SetTimer(nullptr, 0, 30, end_from_inside), 0u);
        EXPECT_EQ(run_modal_window({window, owner, nullptr, nullptr}), c.result) << c.label;
        EXPECT_FALSE(IsWindow(window)) << c.label;
        EXPECT_TRUE(g_ender.owner_disabled_meanwhile) << c.label;
        EXPECT_EQ(IsWindow(owner) != FALSE, c.owner_left) << c.label;
        if (c.owner_left) {
            EXPECT_TRUE(IsWindowEnabled(owner)) << c.label;
            // Ended by the loop or as a modal window, the window went with its owner enabled.
            if (c.ending != Ending::ClosedByItself) {
                // Comparing the whole list also proves that exactly one window of the class was
                // destroyed. The directly destroyed window is left out because it goes inside the
                // callback, while its owner is still disabled.
                EXPECT_EQ(watch.owner_enabled(), std::vector<bool>{true}) << c.label;
            }
        }
        int code = 0;
        // The loop must hand the quit on to whatever loop lies outside it; the other endings must
        // leave none behind.
        EXPECT_EQ(quit_waiting(code), c.ending == Ending::Quit) << c.label;
        if (c.ending == Ending::Quit) {
            EXPECT_EQ(code, 7);
        }
        // Already gone in the case that destroys the owner.
        if (IsWindow(owner)) DestroyWindow(owner);
    }
}

// The program's quit lets the window say its last word before it goes (the
// editor saves, or shows a box saying why it can't): once, with the window
// still there and the quit off the queue, so a box shown then stays up.
TEST(ModalLoop, QuitRunsTheLastWordBeforeTheWindowGoes) {
    HWND owner = plain_window();
    HWND window = modal_window(owner);
    ASSERT_TRUE(owner && window);
    // The three values start out as the failing ones, so a last word that never runs can't pass.
    int calls = 0;
    bool window_there = false;
    bool quit_queued = true;
    ModalWindow modal{window, owner, nullptr, nullptr};
    modal.before_quit = [&] {
        ++calls;
        // A disabled owner shows that the window is still modal at this point.
        window_there = IsWindow(window) && !IsWindowEnabled(owner);
        MSG peek{};
        // Only looks: removing a quit here would hide it from the check after the loop.
        quit_queued = PeekMessageW(&peek, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    };
    ASSERT_NE(SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
                  KillTimer(nullptr, timer);
                  PostQuitMessage(9);
              }),
              0u);
    EXPECT_EQ(run_modal_window(modal), ModalEnd::Quit);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window_there);
    EXPECT_FALSE(quit_queued);
    EXPECT_FALSE(IsWindow(window));
    int code = 0;
    // The quit was off the queue during the last word, so finding it here with its code 9 shows it
    // was put back.
    EXPECT_TRUE(quit_waiting(code));
    EXPECT_EQ(code, 9);
    DestroyWindow(owner);
}

// A modal window over another: the program's quit ends both, inner first,
// and still reaches the loop outside them.
TEST(ModalLoop, QuitEndsNestedWindowsAndIsKept) {
    HWND owner = plain_window();
    HWND outer = modal_window(owner);
    ASSERT_TRUE(owner && outer);
    // Static because a lambda that captures can't serve as a timer callback, and static variables
    // need no capture.
    static HWND inner = nullptr;
    static ModalEnd inner_end = ModalEnd::Closed;
    inner = modal_window(outer);
    ASSERT_TRUE(inner);
    // The first timer fires in the outer loop and opens the inner one. The second is set before
    // that, as run_modal_window doesn't return until the inner window has ended.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR second, DWORD) {
            KillTimer(nullptr, second);
            PostQuitMessage(3);
        });
        // The outer window is a local the lambda can't reach, so it is looked up as the inner
        // one's owner.
        inner_end = run_modal_window({inner, GetWindow(inner, GW_OWNER), nullptr, nullptr});
    });
    EXPECT_EQ(run_modal_window({outer, owner, nullptr, nullptr}), ModalEnd::Quit);
    EXPECT_EQ(inner_end, ModalEnd::Quit);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_FALSE(IsWindow(outer));
    // Both levels have to unwind for this: the inner loop gives back the outer window, and the
    // outer loop gives back the owner.
    EXPECT_TRUE(IsWindowEnabled(owner));
    int code = 0;
    EXPECT_TRUE(quit_waiting(code));
    EXPECT_EQ(code, 3);
    DestroyWindow(owner);
}

// The messages are posted before the loop starts and wait in the queue, so they are handed over in
// this order. The run also covers a modal window without an owner.
TEST(ModalLoop, TakenMessagesSkipTheWindow) {
    HWND window = modal_window(nullptr);
    ASSERT_TRUE(window);
    int taken = 0;
    PostMessageW(window, WM_APP + 5, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);  // would end the window, but is taken
    PostMessageW(window, WM_APP + 6, 0, 0);
    // The last member sees each message first, and returning true keeps it from the window's
    // procedure.
    const ModalEnd end = run_modal_window({window, nullptr, nullptr, [&](const MSG& message) {
                                               if (message.message == WM_APP + 6) {
                                                   // Ends the loop from within the filter, so the
                                                   // message that destroys the window is itself one
                                                   // that was taken.
                                                   DestroyWindow(message.hwnd);
                                                   return true;
                                               }
                                               if (message.message == WM_APP + 5 || message.message == WM_CLOSE) {
                                                   ++taken;
                                                   return true;
                                               }
                                               return false;
                                           }});
    EXPECT_EQ(end, ModalEnd::Closed);
    // The result alone would be Closed even if WM_CLOSE had reached the window; the count shows
    // that it was taken.
    EXPECT_EQ(taken, 2);
}

// Checks the rule on its own and then through message_box, whose last argument turns on the answer
// without a box.
TEST(CaptureBoxes, AnswerWithoutShowing) {
    struct Case {
        UINT style;
        int answer;
    };
    // The default button matters for yes/no: without a flag the answer is IDYES, and with
    // MB_DEFBUTTON2 it is IDNO. Boxes with a cancel button get IDNO in both rows, whatever their
    // default.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_ICONWARNING, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDNO},
        {MB_RETRYCANCEL, IDYES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capture_box_answer(c.style), c.answer) << std::hex << c.style;
        // A box shown here would wait for a click and the test would never end.
        EXPECT_EQ(message_box(nullptr, L"¿Seguro?", L"Prueba", c.style, true), c.answer) << std::hex << c.style;
    }
}

struct Seen {
    bool had_record_at_create = false;
    bool had_record_at_destroy = false;
};
// The record as it stood at WM_NCDESTROY, the last message a window gets.
Seen* g_after_destroy = nullptr;

// Looks the record up on every message and checks it for null before use, as a window may be made
// without one.
LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Seen* seen = record_of<Seen>(window, message, lparam);
    if (message == WM_CREATE && seen) seen->had_record_at_create = true;
    if (message == WM_DESTROY && seen) seen->had_record_at_destroy = true;
    if (message == WM_NCDESTROY) g_after_destroy = seen;
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST(WindowRecord, FromCreationToTheLastMessage) {
    constexpr wchar_t kClass[] = L"TalleronPruebaRegistro";
    ASSERT_TRUE(register_window_class_once(GetModuleHandleW(nullptr), kClass, recording_proc, nullptr));
    // Once there, the class is not made again.
    EXPECT_TRUE(register_window_class_once(GetModuleHandleW(nullptr), kClass, recording_proc, nullptr));
    // The window keeps a pointer to this local, so it must be destroyed before the test returns.
    Seen seen;
    HWND window = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  &seen);
    ASSERT_TRUE(window);
    // WM_CREATE is sent before CreateWindowExW returns, so the record was attached during
    // creation.
    EXPECT_TRUE(seen.had_record_at_create);
    DestroyWindow(window);
    EXPECT_TRUE(seen.had_record_at_destroy);
    EXPECT_EQ(g_after_destroy, &seen);
    // A window made without a record gets none.
    HWND bare = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    ASSERT_TRUE(bare);
    DestroyWindow(bare);
    // The variable still held &seen from the first window, so null here means the second one's
    // last message did arrive, without a record.
    EXPECT_EQ(g_after_destroy, nullptr);
}

// Counts the living objects, which shows both a leak and an early release. A plain int is enough
// because each thread is joined before the count is read.
struct Counted {
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(PostResult, HandedOverOrFreed) {
    constexpr UINT kDone = WM_APP + 9;
    HWND window = plain_window();
    ASSERT_TRUE(window);
    // Joining first means the message is already queued when PeekMessageW looks for it, so no
    // waiting is needed.
    std::thread([window] { post_result(window, kDone, std::make_unique<Counted>()); }).join();
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, window, kDone, kDone, PM_REMOVE));
    ASSERT_NE(message.lParam, 0);
    // The message carries a bare pointer and the receiver becomes its owner; without this the
    // object would leak.
    std::unique_ptr<Counted> taken(reinterpret_cast<Counted*>(message.lParam));
    EXPECT_EQ(Counted::alive, 1);
    // Brings the count back to 0, so the next part measures only its own object.
    taken.reset();

    // A window that is gone: nothing is left behind.
    DestroyWindow(window);
    // The handle no longer names a window, so the post can't succeed and post_result has to free
    // the object itself.
    std::thread([window] { post_result(window, kDone, std::make_unique<Counted>()); }).join();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, kDone, kDone, PM_REMOVE));
}

TEST(DialogFromTable, ControlsScaledOneByOne) {
    // Odd lengths make the rounding visible at 144 DPI. The button's x of 231 becomes 346.5, so
    // 347, and its width of 101 becomes 151.5, so 152. Its right edge lands at 499, while scaling
    // the edge 332 in one go would give 498.
    const ControlRow rows[] = {
        {-1, ControlKind::Label, L"Nombre", {20, 16, 420, 20}, FontRole::Semibold},
        {121, ControlKind::Edit, L"uno", {20, 40, 421, 26}, FontRole::Body},
        {1, ControlKind::DefaultButton, L"Crear", {231, 219, 101, 30}, FontRole::Body},
        {126, ControlKind::CheckBox, L"Carpeta", {13, 67, 450, 22}, FontRole::Body},
    };
    for (const int32_t dpi : {96, 144}) {
        HWND dialog = plain_window();
        ASSERT_TRUE(dialog);
        const FontSet fonts = make_font_set(dpi);
        const std::vector<HWND> made = make_controls(dialog, rows, {GetModuleHandleW(nullptr), dpi, &fonts});
        // Stops the test here on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(made.size(), std::size(rows));
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_TRUE(made[i]) << i;
            RECT rect{};
            GetWindowRect(made[i], &rect);
            // GetWindowRect answers in screen coordinates while the table counts from the dialog's
            // client area; the rectangle is converted as two points.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            const PixelRect& box = rows[i].box;
            EXPECT_EQ(rect.left, scale_to_dpi(box.x, dpi)) << i << " at " << dpi;
            EXPECT_EQ(rect.top, scale_to_dpi(box.y, dpi)) << i << " at " << dpi;
            EXPECT_EQ(rect.right - rect.left, scale_to_dpi(box.width, dpi)) << i << " at " << dpi;
            EXPECT_EQ(rect.bottom - rect.top, scale_to_dpi(box.height, dpi)) << i << " at " << dpi;
            EXPECT_EQ(window_text(made[i]), rows[i].text);
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(made[i], WM_GETFONT, 0, 0)), fonts.font(rows[i].font)) << i;
        }
        EXPECT_EQ(GetDlgItem(dialog, 121), made[1]);
        // Enter presses the default button; the edit has its sunken edge.
        EXPECT_TRUE(GetWindowLongW(made[2], GWL_STYLE) & BS_DEFPUSHBUTTON);
        EXPECT_TRUE(GetWindowLongW(made[1], GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        DestroyWindow(dialog);
    }
}
}  // namespace
