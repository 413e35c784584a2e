// decode_deflate and zip_crc32 against zlib on about 50 MB of mixed data
// (text, JSON-like records, structured binary, noise and runs), compressed as
// raw deflate at levels 1, 6 and 9. Speeds are in bytes of decoded output.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/crc32.h"
#include "foundation/deflate.h"

namespace {

// Appends blocks of a random kind until 50 MiB is reached. The fixed seed gives each run the same
// draws. The kinds are equally likely but differ in size, so their shares of the bytes are not
// equal.
std::string make_mixed_data() {
    std::mt19937 rng(12345);
    // The last word is split in two because a hex escape takes in every hex digit after it, and
    // the "a" would become part of \xB1.
    const char* words[] = {"espada", "hierro", "madera", "piedra", "criatura", "horda", "mazmorra", "raza",
                           "receta", "the", "of", "damage", "health", "speed", "id", "name", "\xC3\xB1" "and\xC3\xBA"};
    std::string data;
    // The largest block is 400 runs of 200 bytes, 80000 in all, so going past 50 MiB stays well
    // inside the 2 MiB of slack and the string never grows again.
    data.reserve(52u << 20);
    while (data.size() < (50u << 20)) {
        switch (rng() % 5) {
            case 0:  // prose
                for (int i = 0; i < 4000; ++i) {
                    data += words[rng() % std::size(words)];
                    data += (rng() % 12 == 0) ? ".\r\n" : " ";
                }
                break;
            case 1:  // JSON-like records
                for (int i = 0; i < 800; ++i)
                    data += "{\"id\": \"item_" + std::to_string(rng() % 5000) + "\", \"damage\": " +
                            std::to_string(rng() % 100) + ", \"tags\": [\"" + words[rng() % std::size(words)] +
                            "\"]},\r\n";
                break;
            case 2:  // structured binary: small numbers in fixed-size records
                for (int i = 0; i < 8000; ++i) {
                    // Below 4096, so two of the four bytes are zero. With the counter byte and the
                    // closing zero a record is 6 bytes.
                    const uint32_t v = rng() % 4096;
                    data.append(reinterpret_cast<const char*>(&v), 4);
                    data += static_cast<char>(i & 0xFF);
                    data += '\0';
                }
                break;
            case 3:  // noise
                for (int i = 0; i < 30000; ++i) data += static_cast<char>(rng());
                break;
            default:  // runs, as voxel models hold them
                for (int i = 0; i < 400; ++i) data.append(1 + rng() % 200, static_cast<char>(rng() % 8));
                break;
        }
    }
    return data;
}

const std::string& mixed_data() {
    static const std::string data = make_mixed_data();
    return data;
}

// Compresses in a single call, so the input must be shorter than 4 GiB to fit zlib's 32-bit
// counts. Any failure aborts, as there would be nothing to measure.
std::string raw_deflate(const std::string& data, int level) {
    z_stream z{};
    // Negative window bits ask for raw deflate without zlib's header and checksum; 15 is the 32
    // KiB window. The decoder below has to use the same -15.
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    // The bound is the most this stream can need, which lets one Z_FINISH call reach the end.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Each level is compressed once, on its first use. The reference stays good when other levels are
// added, because a std::map does not move its entries.
const std::string& compressed(int level) {
    static std::map<int, std::string> streams;
    auto found = streams.find(level);
    if (found == streams.end()) found = streams.emplace(level, raw_deflate(mixed_data(), level)).first;
    return found->second;
}

void BM_decode_deflate(benchmark::State& state) {
    const std::string& data = mixed_data();
    const std::string& stream = compressed(static_cast<int>(state.range(0)));
    std::string output;
    output.reserve(data.size());
    for (auto _ : state) {
        // Clearing keeps the reserved memory, so the passes do not pay for allocating the output.
        output.clear();
        // A new state each time, since decoding has to start from the first byte again.
        InflateState inflate;
        inflate.input = reinterpret_cast<const unsigned char*>(stream.data());
        inflate.input_length = stream.size();
        inflate.output = &output;
        inflate.output_limit = data.size();
        if (!decode_deflate(inflate) || output.size() != data.size()) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(output.data());
    }
    // The full comparison is made once, after the timing, and covers the last pass; inside the
    // loop only the size is checked.
    if (output != data) state.SkipWithError("different bytes");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    // Compressed size over decoded size: 20 MB from 50 MB would be 0.4.
    state.counters["ratio"] = static_cast<double>(stream.size()) / data.size();
}

void BM_zlib_inflate(benchmark::State& state) {
    const std::string& data = mixed_data();
    const std::string& stream = compressed(static_cast<int>(state.range(0)));
    std::string output(data.size(), '\0');
    for (auto _ : state) {
        // Zeroed so that zlib uses its own allocator. The state is set up and released in each
        // pass, so both are part of the time.
        z_stream z{};
        inflateInit2(&z, -15);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
        z.avail_in = static_cast<uInt>(stream.size());
        z.next_out = reinterpret_cast<Bytef*>(output.data());
        // Exactly the decoded size: a stream that needed more room would not reach Z_STREAM_END.
        z.avail_out = static_cast<uInt>(output.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
        inflateEnd(&z);
        benchmark::DoNotOptimize(output.data());
    }
    if (output != data) state.SkipWithError("different bytes");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The CRC of the mixed data (argument 0), of the data twice over (100 MB,
// argument 1), or of the data cut into pieces of that many bytes, as the
// members of a mod's archive come.
const std::string& crc_input(int64_t pieces) {
    // Made on the first call whatever the argument, before the timed loop starts.
    static const std::string twice = mixed_data() + mixed_data();
    return pieces == 1 ? twice : mixed_data();
}

template <typename Crc>
void run_crc(benchmark::State& state, Crc crc) {
    const std::string& data = crc_input(state.range(0));
    // Arguments 0 and 1 give one piece as long as the data. Otherwise the last piece is shorter:
    // 10000 bytes cut by 4096 give 4096, 4096 and 1808.
    const size_t piece = state.range(0) > 1 ? static_cast<size_t>(state.range(0)) : data.size();
    for (auto _ : state)
        for (size_t at = 0; at < data.size(); at += piece)
            benchmark::DoNotOptimize(crc(data.data() + at, std::min(piece, data.size() - at)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

uint32_t zlib_crc(const char* data, size_t size) {
    // A CRC starts from 0 in zlib. The size is cut to 32 bits, which the 100 MB input fits.
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

void BM_zip_crc32(benchmark::State& state) {
    run_crc(state, [](const char* data, size_t size) { return zip_crc32(std::string_view(data, size)); });
}

void BM_zlib_crc32(benchmark::State& state) {
    const std::string& data = crc_input(state.range(0));
    // Compares both functions on the uncut input before timing, so a fast but wrong CRC shows as
    // an error.
    if (zlib_crc(data.data(), data.size()) != zip_crc32(data)) state.SkipWithError("different CRC");
    run_crc(state, zlib_crc);
}

// Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// to get the decoders side by side, interleaved; the fastest run is reported
// beside the median.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The argument is the compression level, the same three for both decoders so that their results
// pair up.
BENCHMARK(BM_decode_deflate)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_zlib_inflate)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_zip_crc32)->Arg(0)->Arg(1)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_zlib_crc32)->Arg(0)->Arg(1)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

}  // namespace

// Defines main, so it has to be outside the unnamed namespace.
BENCHMARK_MAIN();
