// Parsing and pretty writing against nlohmann::json on the same inputs: one
// large generated document, a folder of many small game-like files, and a
// large document of long texts nested deeply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"

namespace {

// A small deterministic generator, so every run sees the same inputs.
struct Random {
    // Must not be 0: shifts and xors of zero stay zero, and each number after it would be 0 too.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    // One xorshift step. The bits returned are 16 to 47 of the state, so the lowest ones are left
    // out.
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 16);
    }
    // Gives 0 to n - 1; n must not be 0.
    uint32_t below(uint32_t n) { return next() % n; }
    // Divides by 2^32, so the result can be 0 but stays below 1.
    double unit() { return next() / 4294967296.0; }
    // Hand-written data holds short decimals such as 12.5 or 0.25.
    double decimal(double scale, int places) {
        // Any count of places other than 1 or 2 is taken as three.
        const double step = places == 1 ? 10 : places == 2 ? 100 : 1000;
        // Cuts to the wanted places instead of rounding: with scale 10 and two places, 0.12345
        // becomes 123.45, then 123, then 1.23. The result stays below scale, and scale * step has
        // to fit an int.
        return static_cast<int>(unit() * scale * step) / step;
    }
};

// The draws below use a fixed below(16), so the table must keep at least 16 entries. The accented
// words put multi-byte UTF-8 into the strings.
const char* const kWords[] = {"espada", "hielo", "fuego", "piedra", "madera", "hierro", "oro", "daga",
                              "escudo", "poción", "ñandú", "dragón", "arco", "flecha", "cristal", "sombra"};
const char* const kBiomes[] = {"forest", "desert", "snow", "swamp", "mountain", "plains", "ocean", "cave"};

// Joins count random words, repeats allowed, with the separator only between them; a count of 0
// gives an empty string.
std::string words(Random& random, int count, const char* separator) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += separator;
        text += kWords[random.below(16)];
    }
    return text;
}

// Builds one game-like record with strings, numbers, booleans, nested objects and arrays. The
// order of the draws is part of the input: adding or moving one changes each value drawn after it,
// and so the documents being compared.
JsonValue make_item(Random& random, int index) {
    JsonValue item;
    json_at_key(item, "id") = json_value_string(words(random, 2, "_") + "_" + std::to_string(index));
    json_at_key(item, "name") = json_value_string(words(random, 3, " "));
    // The line end and the quotes make both the parser and the writer handle escapes in each item.
    json_at_key(item, "description") = json_value_string("Una " + words(random, 8, " ") + ".\nForjada en \"" +
                                                         words(random, 1, "") + "\".");
    json_at_key(item, "category") = json_value_string(random.below(2) ? "weapon" : "material");
    json_at_key(item, "stackSize") = json_value_number(1 + random.below(99));
    json_at_key(item, "weight") = json_value_number(random.decimal(10, 2));
    json_at_key(item, "value") = json_value_number(random.below(100000));
    json_at_key(item, "tradeable") = json_value_bool(random.below(2) == 1);
    // This reference, like those to tags, spawn and recipe, is used only until the next member is
    // added to item. Keep that order, since adding a member may move the ones already there.
    JsonValue& stats = json_at_key(item, "stats");
    json_at_key(stats, "damage") = json_value_number(random.decimal(50, 1));
    json_at_key(stats, "speed") = json_value_number(0.5 + random.decimal(1, 2));
    json_at_key(stats, "durability") = json_value_number(100 + random.below(900));
    // Left unrounded, unlike the other fractions, so that numbers with many digits are parsed and
    // written as well.
    json_at_key(stats, "critChance") = json_value_number(random.unit() * 0.25);
    JsonValue& tags = json_at_key(item, "tags");
    tags = json_value_empty_array();
    // n is drawn once, in the loop's first part; a draw in the condition would give a new limit on
    // each pass.
    for (uint32_t i = 0, n = 1 + random.below(5); i < n; ++i) tags.items.push_back(json_value_string(kWords[random.below(16)]));
    JsonValue& spawn = json_at_key(item, "spawn");
    JsonValue& biomes = json_at_key(spawn, "biomes");
    biomes = json_value_empty_array();
    for (uint32_t i = 0, n = 1 + random.below(4); i < n; ++i) biomes.items.push_back(json_value_string(kBiomes[random.below(8)]));
    json_at_key(spawn, "chance") = json_value_number(random.decimal(1, 3));
    // The cast comes before the minus because negating a uint32_t would wrap: 5 would become
    // 4294967291.
    json_at_key(spawn, "depth") = json_value_number(-static_cast<double>(random.below(64)));
    JsonValue& recipe = json_at_key(item, "recipe");
    // Set before the loop because up to a quarter of the recipes draw no parts and must still be
    // an empty array.
    recipe = json_value_empty_array();
    for (uint32_t i = 0, n = random.below(4); i < n; ++i) {
        JsonValue part;
        json_at_key(part, "item") = json_value_string(words(random, 1, ""));
        json_at_key(part, "count") = json_value_number(1 + random.below(8));
        recipe.items.push_back(part);
    }
    json_at_key(item, "model") = JsonValue();
    return item;
}

// Uses the default seed and keeps appending items to one root, then returns it as pretty text.
std::string large_document() {
    Random random;
    JsonValue root;
    json_at_key(root, "version") = json_value_string("0.8");
    JsonValue& items = json_at_key(root, "items");
    items = json_value_empty_array();
    // Sized from a first thousand items to come out near 20 MiB.
    for (int i = 0; i < 1000; ++i) items.items.push_back(make_item(random, i));
    // Multiplies before dividing to keep precision, and starts from size_t because 1000 * 20 MiB
    // does not fit an int. If the first thousand came to 1,000,000 bytes, the target would be
    // 20971 items.
    const size_t wanted = size_t{1000} * 20 * 1024 * 1024 / to_pretty_json(root).size();
    while (items.items.size() < wanted) items.items.push_back(make_item(random, static_cast<int>(items.items.size())));
    return to_pretty_json(root);
}

// Prose of about `size` bytes, with what a writer must escape or drop: line
// ends (CR LF and bare LF), tabs, quotes, backslashes and accented letters.
std::string long_text(Random& random, size_t size) {
    static const char* const kMarks[] = {"\r\n", "\n", "\t", " \"", "\" ", " C:\\juego ", ". "};
    std::string text;
    // The last pass starts at size - 1 at most and adds no more than a word of 7 bytes and a mark
    // of 10, so size + 16 is enough and the text is never moved.
    text.reserve(size + 16);
    while (text.size() < size) {
        text += kWords[random.below(16)];
        // About one word in nine is followed by a mark, the rest by a plain space.
        text += random.below(9) == 0 ? kMarks[random.below(7)] : " ";
    }
    return text;
}

// A branch some dozens of levels deep: objects and arrays by turns, each level
// with a few short members, a label and numbers beside the next level down.
JsonValue make_branch(Random& random, int depth, int bottom) {
    // Each call goes one level down until depth meets bottom exactly, so a first depth above
    // bottom would never end. The leaf is an array of one to six numbers.
    if (depth == bottom) {
        JsonValue leaf = json_value_empty_array();
        for (uint32_t i = 0, n = 1 + random.below(6); i < n; ++i)
            leaf.items.push_back(json_value_number(random.decimal(100, 2)));
        return leaf;
    }
    // About one level in three is an array, with the next level between a string and a number, so
    // the parser has to pick up the outer array again after each child.
    if (random.below(3) == 0) {
        JsonValue level = json_value_empty_array();
        level.items.push_back(json_value_string(words(random, 2, " ")));
        level.items.push_back(make_branch(random, depth + 1, bottom));
        level.items.push_back(json_value_number(depth));
        return level;
    }
    JsonValue level;
    json_at_key(level, "name") = json_value_string(words(random, 2, "_"));
    json_at_key(level, "level") = json_value_number(depth);
    JsonValue& weights = json_at_key(level, "weights");
    weights = json_value_empty_array();
    for (uint32_t i = 0, n = 2 + random.below(5); i < n; ++i)
        weights.items.push_back(json_value_number(random.decimal(10, 3)));
    // Labels ask for 10 to 159 bytes, so short escaped texts turn up at each object level.
    json_at_key(level, "label") = json_value_string(long_text(random, 10 + random.below(150)));
    json_at_key(level, "child") = make_branch(random, depth + 1, bottom);
    return level;
}

JsonValue make_chapter(Random& random, int index) {
    JsonValue chapter;
    json_at_key(chapter, "id") = json_value_string("chapter_" + std::to_string(index));
    json_at_key(chapter, "title") = json_value_string(words(random, 4, " "));
    // Texts of 2000 to 61999 bytes make long strings, not structure, the bulk of a chapter.
    json_at_key(chapter, "text") = json_value_string(long_text(random, 2000 + random.below(60000)));
    JsonValue& notes = json_at_key(chapter, "notes");
    notes = json_value_empty_array();
    for (uint32_t i = 0, n = 1 + random.below(4); i < n; ++i)
        notes.items.push_back(json_value_string(long_text(random, 500 + random.below(8000))));
    // Down to depth 63 at most (the tree starts at depth 3); the parsers
    // refuse 65 and more.
    json_at_key(chapter, "tree") = make_branch(random, 0, 20 + static_cast<int>(random.below(40)));
    return chapter;
}

std::string deep_document() {
    Random random;
    // A seed of its own, so this document does not follow the same draws as the large one.
    random.state = 777;
    JsonValue root;
    json_at_key(root, "version") = json_value_string("1");
    JsonValue& chapters = json_at_key(root, "chapters");
    chapters = json_value_empty_array();
    for (int i = 0; i < 100; ++i) chapters.items.push_back(make_chapter(random, i));
    // The same estimate as in large_document, from a hundred chapters. Their sizes differ far more
    // than those of items, so the result is only roughly 20 MiB.
    const size_t wanted = size_t{100} * 20 * 1024 * 1024 / to_pretty_json(root).size();
    while (chapters.items.size() < wanted)
        chapters.items.push_back(make_chapter(random, static_cast<int>(chapters.items.size())));
    return to_pretty_json(root);
}

// Small files written to a temporary folder and read back, as the kit reads a mod.
std::vector<std::string> small_files() {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("talleron_json_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Random random;
    random.state = 12345;
    for (int i = 0; i < 3000; ++i) {
        JsonValue doc;
        // Every third file is an array of one to six items, the others a single item. Ids in an
        // array count from i * 10, so those of two files never meet.
        if (i % 3 == 0) {
            doc = json_value_empty_array();
            for (uint32_t j = 0, n = 1 + random.below(6); j < n; ++j) doc.items.push_back(make_item(random, i * 10 + static_cast<int>(j)));
        } else {
            doc = make_item(random, i);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loop below reads it. Binary mode keeps the bytes as written.
        std::ofstream(folder / ("entry_" + std::to_string(i) + ".json"), std::ios::binary) << to_pretty_json(doc);
    }
    std::vector<std::string> texts;
    // The order of the entries is unspecified, so texts need not follow the file numbers; the
    // benchmarks use only the whole set.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The texts are in memory by now, so the timed loops do no disk reads.
    fs::remove_all(folder);
    return texts;
}

// Built on the first call and then kept, as in the two functions below. Benchmarks call it before
// their timed loop, and a run filtered to other benchmarks never builds it.
const std::string& large_text() {
    static const std::string text = large_document();
    return text;
}

const std::string& deep_text() {
    static const std::string text = deep_document();
    return text;
}

const std::vector<std::string>& small_texts() {
    static const std::vector<std::string> texts = small_files();
    return texts;
}

int64_t total_size(const std::vector<std::string>& texts) {
    int64_t size = 0;
    for (const std::string& text : texts) size += static_cast<int64_t>(text.size());
    return size;
}

// The value is made and destroyed inside the loop, so the time includes freeing the tree as well
// as building it. Speed is counted in bytes of input text.
void BM_ParseLarge_Talleron(benchmark::State& state) {
    const std::string& text = large_text();
    for (auto _ : state) {
        JsonValue value;
        JsonError error;
        if (!parse_json_value(text, value, error)) state.SkipWithError(error.message.c_str());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}

template <typename Json>
void BM_ParseLarge_Nlohmann(benchmark::State& state) {
    const std::string& text = large_text();
    for (auto _ : state) {
        // No callback and no exceptions: a failed parse comes back as a discarded value, tested
        // below, much as the other parser returns false.
        Json value = Json::parse(text, nullptr, false);
        if (value.is_discarded()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ParseSmall_Talleron(benchmark::State& state) {
    const std::vector<std::string>& texts = small_texts();
    for (auto _ : state) {
        // One iteration is the whole set of files, so the bytes below are the total size times the
        // iterations.
        for (const std::string& text : texts) {
            JsonValue value;
            JsonError error;
            if (!parse_json_value(text, value, error)) state.SkipWithError(error.message.c_str());
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(state.iterations() * total_size(texts));
    state.SetLabel(std::to_string(texts.size()) + " files, " + std::to_string(total_size(texts) / 1024) + " KiB");
}

template <typename Json>
void BM_ParseSmall_Nlohmann(benchmark::State& state) {
    const std::vector<std::string>& texts = small_texts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            Json value = Json::parse(text, nullptr, false);
            if (value.is_discarded()) state.SkipWithError("parse failed");
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(state.iterations() * total_size(texts));
}

// Text is a template argument so that one body serves both the large and the deep document.
// Parsing is done before the loop and only writing is timed.
template <const std::string& (*Text)()>
void BM_Pretty_Talleron(benchmark::State& state) {
    JsonValue value;
    JsonError error;
    if (!parse_json_value(Text(), value, error)) state.SkipWithError(error.message.c_str());
    size_t size = 0;
    for (auto _ : state) {
        // A new text each time, as nlohmann's dump makes one.
        std::string out;
        write_json_pretty(value, out, 0, 0);
        // Kept because out is gone when the loop ends; each pass writes the same length.
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

template <const std::string& (*Text)(), typename Json>
void BM_Pretty_Nlohmann(benchmark::State& state) {
    const Json value = Json::parse(Text());
    std::string out;
    for (auto _ : state) {
        // Json keeps its members sorted and ordered_json in the order they were added, so the two
        // walk different containers for the same text.
        out = value.dump(2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

void BM_PrettySmall_Talleron(benchmark::State& state) {
    std::vector<JsonValue> values(small_texts().size());
    for (size_t i = 0; i < values.size(); ++i) {
        JsonError error;
        parse_json_value(small_texts()[i], values[i], error);
    }
    // Adds up over all files and all iterations, so it is passed on as it is and not multiplied by
    // the iterations again.
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const JsonValue& value : values) {
            std::string out;
            write_json_pretty(value, out, 0, 0);
            bytes += static_cast<int64_t>(out.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(bytes);
}

template <typename Json>
void BM_PrettySmall_Nlohmann(benchmark::State& state) {
    std::vector<Json> values;
    for (const std::string& text : small_texts()) values.push_back(Json::parse(text));
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const Json& value : values) {
            std::string out = value.dump(2);
            bytes += static_cast<int64_t>(out.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(bytes);
}

// Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// to get ours and nlohmann's side by side, interleaved; the fastest run is
// reported beside the median.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Each in milliseconds, with the fastest run beside the mean and median.
#define TIMED ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest)
BENCHMARK(BM_ParseLarge_Talleron) TIMED;
BENCHMARK_TEMPLATE(BM_ParseLarge_Nlohmann, nlohmann::json) TIMED;
BENCHMARK_TEMPLATE(BM_ParseLarge_Nlohmann, nlohmann::ordered_json) TIMED;
BENCHMARK(BM_ParseSmall_Talleron) TIMED;
BENCHMARK_TEMPLATE(BM_ParseSmall_Nlohmann, nlohmann::json) TIMED;
BENCHMARK_TEMPLATE(BM_ParseSmall_Nlohmann, nlohmann::ordered_json) TIMED;
// The name is set by hand because the template's own would show the function passed in, and large
// and deep runs should read like the parse ones.
BENCHMARK_TEMPLATE(BM_Pretty_Talleron, large_text)->Name("BM_PrettyLarge_Talleron") TIMED;
BENCHMARK_TEMPLATE(BM_Pretty_Nlohmann, large_text, nlohmann::json)->Name("BM_PrettyLarge_Nlohmann<json>") TIMED;
BENCHMARK_TEMPLATE(BM_Pretty_Nlohmann, large_text, nlohmann::ordered_json)
    ->Name("BM_PrettyLarge_Nlohmann<ordered_json>") TIMED;
BENCHMARK_TEMPLATE(BM_Pretty_Talleron, deep_text)->Name("BM_PrettyDeep_Talleron") TIMED;
BENCHMARK_TEMPLATE(BM_Pretty_Nlohmann, deep_text, nlohmann::json)->Name("BM_PrettyDeep_Nlohmann<json>") TIMED;
BENCHMARK_TEMPLATE(BM_Pretty_Nlohmann, deep_text, nlohmann::ordered_json)
    ->Name("BM_PrettyDeep_Nlohmann<ordered_json>") TIMED;
BENCHMARK(BM_PrettySmall_Talleron) TIMED;
BENCHMARK_TEMPLATE(BM_PrettySmall_Nlohmann, nlohmann::json) TIMED;
BENCHMARK_TEMPLATE(BM_PrettySmall_Nlohmann, nlohmann::ordered_json) TIMED;

}  // namespace

// Stands outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
