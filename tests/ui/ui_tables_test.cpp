// The window layer's pure parts: the scale both ways, capture actions, the
// BMP file of a capture and texts cut to a width.
#include <gtest/gtest.h>

#include "ui/bmp_image.h"
#include "ui/capture_action.h"
#include "ui/scale.h"
#include "ui/text_fit.h"

namespace {
using namespace ui;

// Each row is checked in both directions, since scaling down is not the exact inverse of scaling
// up: 1 at 144 DPI becomes 2, yet 2 is not what 1 scales back from.
TEST(Scale, RoundsEachLengthAsMulDivDoes) {
    struct Case {
        int32_t value, dpi, to, from;
    };
    // Halves round away from zero on both sides: 13 x 144 / 96 is 19.5 and gives 20, and -13 gives
    // -20. The way back is 13 x 96 / 144 = 8.67, so 9. The row at 72 DPI covers a scale below one,
    // where 1000 shrinks to 750.
    const Case cases[] = {
        {0, 144, 0, 0},         {1, 144, 2, 1},        {13, 144, 20, 9},      {14, 120, 18, 11},
        {70, 120, 88, 56},      {1060, 96, 1060, 1060}, {1060, 144, 1590, 707}, {-1, 144, -2, -1},
        {-13, 144, -20, -9},    {350, 192, 700, 175},  {3, 168, 5, 2},        {1000, 72, 750, 1333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_to_dpi(c.value, c.dpi), c.to) << c.value << " at " << c.dpi;
        EXPECT_EQ(scale_from_dpi(c.value, c.dpi), c.from) << c.value << " at " << c.dpi;
    }
    // No DPI at all gives MulDiv's -1, not a division by zero.
    EXPECT_EQ(scale_from_dpi(100, 0), -1);
    // Large sizes don't overflow on the way.
    EXPECT_EQ(scale_to_dpi(30000000, 960), 300000000);
    // A negative height asks Windows for the character height without internal leading. Ten points
    // at 96 DPI are 10 x 96 / 72 = 13.33, so -13; nine at 144 are exactly 18.
    EXPECT_EQ(font_height_for_points(10, 96), -13);
    EXPECT_EQ(font_height_for_points(9, 144), -18);
}

// Fills in what a word leaves unsaid, so a table row names only what differs from an Item form
// with no settings file.
CaptureRequest request(CaptureAction action, ContentKind kind = ContentKind::Item, std::string file = "") {
    return {action, kind, std::move(file)};
}

// Compares the whole request for each word, so a word that picks the right action but leaks a
// wrong kind or file name still fails.
TEST(CaptureAction, EachWordReadOnce) {
    struct Case {
        const char* word;
        CaptureRequest request;
    };
    // Matching is exact and case-sensitive, so "Revisar" only shows the window. The separator
    // matters for some words: "editor-tabla" is the table, while "editor:tabla" is read as an
    // unknown kind and opens the Item form. In "editorcriatura" the "c" is skipped as if it were
    // the separator, and the remaining "riatura" is no kind either.
    const Case cases[] = {
        {"", request(CaptureAction::ShowWindow)},
        {"nada", request(CaptureAction::ShowWindow)},
        {"Revisar", request(CaptureAction::ShowWindow)},
        {"revisar", request(CaptureAction::Check)},
        {"instalar", request(CaptureAction::Install)},
        {"dialogo", request(CaptureAction::CreateDialog)},
        {"renombrar", request(CaptureAction::RenameDialog)},
        {"editor", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editor:", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editor:objeto", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editor:criatura", request(CaptureAction::EditorForm, ContentKind::Creature)},
        {"editor-criatura", request(CaptureAction::EditorForm, ContentKind::Creature)},
        {"editor:receta", request(CaptureAction::EditorForm, ContentKind::Recipe)},
        {"editor:horda", request(CaptureAction::EditorForm, ContentKind::Horde)},
        {"editor:mazmorra", request(CaptureAction::EditorForm, ContentKind::Dungeon)},
        {"editor:raza", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editorcriatura", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editor:abajo", request(CaptureAction::EditorFormBelow)},
        {"editor-idavuelta", request(CaptureAction::EditorRoundTrip)},
        {"editor-cambios", request(CaptureAction::EditorChanges)},
        {"editor-tabla", request(CaptureAction::EditorTable)},
        {"editor:tabla", request(CaptureAction::EditorForm, ContentKind::Item)},
        {"editor-forma", request(CaptureAction::EditorShape)},
        {"editor:valor", request(CaptureAction::EditorValueDialog)},
        {"editor:ajuste:world\\time.json", request(CaptureAction::EditorSettingsFile, ContentKind::Item, "world\\time.json")},
        {"editor:ajuste:", request(CaptureAction::EditorSettingsFile, ContentKind::Item, "")},
        {"editor:ajuste", request(CaptureAction::EditorForm, ContentKind::Item)},
    };
    for (const Case& c : cases) {
        const CaptureRequest read = parse_capture_action(c.word);
        EXPECT_EQ(read.action, c.request.action) << c.word;
        EXPECT_EQ(read.form_kind, c.request.form_kind) << c.word;
        EXPECT_EQ(read.settings_file, c.request.settings_file) << c.word;
        // Every word that starts with "editor" runs in the editor, and only those.
        EXPECT_EQ(opens_editor(read.action), std::string(c.word).rfind("editor", 0) == 0) << c.word;
        // The two dialog actions are the full set, so an action added to one side alone shows up
        // here.
        EXPECT_EQ(dialog_takes_picture(read.action),
                  read.action == CaptureAction::CreateDialog || read.action == CaptureAction::RenameDialog)
            << c.word;
    }
}

// Reads the header fields back at their byte offsets, independently of the code that wrote them.
TEST(CaptureFile, BmpHeaderAndRows) {
    struct Case {
        int32_t width, height;
        uint32_t row;
    };
    // Widths 1 to 5 need 1, 2, 3, 0 and 1 bytes of padding. 1060 x 3 = 3180 is already a multiple
    // of 4, while 1061 x 3 = 3183 needs one byte more.
    const Case cases[] = {{1, 5, 4}, {2, 1, 8}, {3, 2, 12}, {4, 1, 12}, {5, 1, 16}, {1060, 720, 3180}, {1061, 3, 3184}};
    for (const Case& c : cases) {
        EXPECT_EQ(bmp_row_size(c.width), c.row) << c.width;
        const std::string h = bmp_headers(c.width, c.height);
        ASSERT_EQ(h.size(), 54u);
        // Assembles the value from its lowest byte up. The cast to uint8_t comes first because
        // char may be signed, and a byte of 0x80 or more would otherwise spread ones over the
        // upper bits.
        auto u32 = [&h](size_t at) {
            return static_cast<uint32_t>(static_cast<uint8_t>(h[at])) | static_cast<uint32_t>(static_cast<uint8_t>(h[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<uint8_t>(h[at + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<uint8_t>(h[at + 3])) << 24;
        };
        EXPECT_EQ(h.substr(0, 2), "BM");
        // For the 1 x 5 image this is 54 + 4 x 5 = 74 bytes.
        EXPECT_EQ(u32(2), 54 + c.row * c.height);
        EXPECT_EQ(u32(6), 0u);
        EXPECT_EQ(u32(10), 54u);
        EXPECT_EQ(u32(14), 40u);
        EXPECT_EQ(u32(18), static_cast<uint32_t>(c.width));
        EXPECT_EQ(u32(22), static_cast<uint32_t>(c.height));
        // Two 16-bit fields read as one: the single plane in the low half and 24 bits per pixel in
        // the high half.
        EXPECT_EQ(u32(26), 1u | 24u << 16);
        for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(u32(at), 0u) << at;
    }
}
}  // namespace

namespace {
// Ten units a character, "…" as wide as any other.
int32_t ten_each(const std::wstring& text) { return int32_t(text.size()) * 10; }

// With ten units a character the expected cuts can be counted by hand: at 79 only seven characters
// fit, six letters and the ellipsis, while at 80 all eight letters of "Colmillo" fit and nothing
// is cut.
TEST(CutToWidth, AWholeTextOrItsLongestStartWithAnEllipsis) {
    const struct {
        const wchar_t* text;
        int32_t width;
        const wchar_t* shown;
    } cases[] = {
        {L"Colmillo", 80, L"Colmillo"},
        {L"Colmillo", 200, L"Colmillo"},
        {L"Colmillo", 79, L"Colmil\u2026"},
        {L"[tu mod] Jabal\u00ed de ceniza  (hachas_de_ceniza_jabali)", 260, L"[tu mod] Jabal\u00ed de ceniza\u2026"},
        {L"[tu mod] Jabal\u00ed de ceniza  (hachas_de_ceniza_jabali)", 210, L"[tu mod] Jabal\u00ed de c\u2026"},
        // The spaces before the cut go: "de …" would read as a word left out.
        {L"Jabal\u00ed de ceniza", 80, L"Jabal\u00ed\u2026"},
        {L"Colmillo", 10, L"\u2026"},
        {L"Colmillo", 0, L"\u2026"},
        {L"", 0, L""},
        // A character outside the basic plane (two UTF-16 units, as Windows
        // holds it) stays whole.
        {L"ab\xD83D\xDC0C" L"cd", 40, L"ab\u2026"},
        {L"ab\xD83D\xDC0C" L"cd", 50, L"ab\xD83D\xDC0C\u2026"},
    };
    for (const auto& c : cases) {
        const std::wstring shown = cut_to_width(c.text, c.width, ten_each);
        EXPECT_EQ(shown, c.shown) << c.width;
        if (shown != c.text) {
            // The ellipsis stays even where it doesn't fit, so a width of 0 still allows the ten
            // units it takes.
            EXPECT_LE(ten_each(shown), std::max<int32_t>(c.width, 10));
        }
    }
}
}  // namespace
