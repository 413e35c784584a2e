/*
 * Compares the exact bytes that console printing sends to standard output. captured_output swaps
 * the process's output handle for a file in a temporary folder, runs the writer and reads the file
 * back, so nothing else in the process should write through that handle meanwhile.
 */
#include "app/console/console_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/lang.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs `write` with standard output sent to a file and returns the file's bytes.
template <typename Write>
std::string captured_output(Write write) {
    TempFolder temp;
    const std::wstring path = temp / L"out.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    write();
    // Put back before the file is closed, so that standard output never names a closed handle.
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(file);
    return file_text(path);
}

TEST(ConsoleOutput, EveryKindHasItsPrefixInBothLanguages) {
    const Report report = {
        {ReportKind::Heading, "Hachas  (hachas)  3 archivos"},
        {ReportKind::Plain, "plano"},
        {ReportKind::Note, "nota"},
        {ReportKind::Warning, "aviso ñ"},
        {ReportKind::Error, "error"},
        {ReportKind::Advice, "consejo"},
        {ReportKind::Success, "hecho"},
        {ReportKind::Failure, "fallo"},
        {static_cast<ReportKind>(42), "sin prefijo"},
    };
    // One expected text serves both languages: unlike the window's report pane, the console keeps
    // NOTA and AVISO in English too. A kind outside the enum gets no prefix.
    const std::string expected =
        "== Hachas  (hachas)  3 archivos\n"
        "plano\n"
        "  NOTA   nota\n"
        "  AVISO  aviso \xC3\xB1\n"
        "  ERROR  error\n"
        "         -> consejo\n"
        "  hecho\n"
        "  fallo\n"
        "sin prefijo\n";
    InterfaceLanguage language(false);
    for (bool english : {false, true}) {
        language.use(english);
        EXPECT_EQ(captured_output([&] { print_report(report); }), expected);
    }
}

TEST(ConsoleOutput, WritesBytesUnchangedToAFile) {
    EXPECT_EQ(captured_output([] { print_report({}); }), "");
    // A lone "\n" must not grow a "\r", nor "\r\n" a second one, and the four-byte character must
    // come through whole.
    EXPECT_EQ(captured_output([] { console_write("a\nb\r\n\xF0\x9F\x98\x80"); }), "a\nb\r\n\xF0\x9F\x98\x80");
}

}  // namespace
