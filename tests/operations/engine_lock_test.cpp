// Two threads that use the engine at once never enter the library together.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/json_parser.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/engine_bridge.h"
#include "tests/operations/engine_support.h"

namespace {

constexpr int kCallsPerThread = 40;

std::wstring probe_library() { return parent_folder(program_path()) + L"\\engine_probe.dll"; }

double most_inside(const JsonValue& answer) { return json_number_or(answer, "mostInside", -1); }

// Starts both threads together and runs the work kCallsPerThread times in each.
template <typename Work>
void in_two_threads(Work work) {
    std::atomic<int> ready{0};
    auto body = [&] {
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < kCallsPerThread; ++i) work();
    };
    std::thread first(body), second(body);
    first.join();
    second.join();
}

TEST(EngineLock, TwoThreadsNeverInsideTogether) {
    EngineKit kit(nullptr, "8.1");
    ASSERT_TRUE(copy_file(probe_library(), kit.library_path(), true));
    JsonValue request = json_value_empty_object();
    json_at_key(request, "op") = json_value_string("keys");
    std::atomic<int> failures{0};
    // The first calls of both threads race for loading the library too.
    in_two_threads([&] {
        JsonValue answer;
        std::string error;
        if (!call_engine(kit.environment, request, answer, error)) ++failures;
    });
    EXPECT_EQ(failures, 0);
    JsonValue answer;
    std::string error;
    ASSERT_TRUE(call_engine(kit.environment, request, answer, error)) << error;
    EXPECT_EQ(most_inside(answer), 1);
}

// The lists kept per engine version are looked up and filled under the lock:
// two threads asking at once for a version not asked before make one request
// each for blocks and keys, and both get the whole list.
TEST(EngineLock, ListsAreFilledOnceWhenTwoThreadsAsk) {
    EngineKit kit(nullptr, "8.3");
    ASSERT_TRUE(copy_file(probe_library(), kit.library_path(), true));
    std::atomic<int> wrong{0};
    in_two_threads([&] {
        std::vector<std::string> blocks;
        std::string failure;
        engine_block_names(kit.environment, blocks, failure);
        if (blocks != std::vector<std::string>{"stone"}) ++wrong;
        if (engine_known_keys(kit.environment) != std::vector<std::string>{"id"}) ++wrong;
    });
    EXPECT_EQ(wrong, 0);
    JsonValue answer;
    std::string error;
    ASSERT_TRUE(call_engine(kit.environment, json_value_empty_object(), answer, error)) << error;
    EXPECT_EQ(json_number_or(answer, "calls", -1), 3);  // blocks, keys, and this one
    EXPECT_EQ(most_inside(answer), 1);
}

// The probe does see two calls that nothing keeps apart.
TEST(EngineLock, ProbeSeesUnguardedCalls) {
    EngineKit kit(nullptr, "8.2");
    ASSERT_TRUE(copy_file(probe_library(), kit.library_path(), true));
    HMODULE module = LoadLibraryExW(kit.library_path().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr);
    using Entry = const char* (*)(const char*);
    const Entry entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "TallerMotor")));
    ASSERT_NE(entry, nullptr);
    in_two_threads([&] { entry("{}"); });
    JsonValue answer;
    JsonError parse_error;
    ASSERT_TRUE(parse_json_value(entry("{}"), answer, parse_error));
    EXPECT_EQ(most_inside(answer), 2);
}

}  // namespace
