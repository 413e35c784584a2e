#include "operations/mod_change_watch.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A watch that writes down the paths it is told of, or refuses them.
struct Recorder {
    std::vector<std::wstring> told;
    bool writes = true;
    ModChangeWatcher watcher() {
        return [this](const ModChange& change) {
            told.push_back(change.path);
            return writes;
        };
    }
};

// Two watches in force are both told, also after the first refused; a change
// either can't write down is not to be made; a watch's end leaves the other watching; none left, every
// change goes ahead untold.
TEST(ModChangeWatch, EveryWatchInForceIsToldAndEndsAlone) {
    Recorder first, second;
    std::optional<ModChangeWatch> first_watch(std::in_place, first.watcher());
    {
        ModChangeWatch second_watch(second.watcher());
        EXPECT_TRUE(before_mod_write(L"a.json", "{}"));
        second.writes = false;
        EXPECT_FALSE(before_mod_delete(L"b.json"));
        second.writes = true;
        // The first's refusal doesn't keep the second from being told.
        first.writes = false;
        EXPECT_FALSE(before_mod_write(L"e.json", "[]"));
        first.writes = true;
        first_watch.reset();
        EXPECT_TRUE(before_mod_write(L"c.json", "[]"));
    }
    EXPECT_EQ(first.told, (std::vector<std::wstring>{L"a.json", L"b.json", L"e.json"}));
    EXPECT_EQ(second.told, (std::vector<std::wstring>{L"a.json", L"b.json", L"e.json", L"c.json"}));
    EXPECT_TRUE(before_mod_delete(L"d.json"));
    EXPECT_EQ(second.told.size(), 4u);
}

}  // namespace
