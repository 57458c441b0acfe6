// savetool: inspects and edits the game's save file.
//   savetool dump FILE    prints the save as JSON on standard output
//   savetool write FILE   reads that JSON from standard input and writes FILE crash-safely
//   savetool bench FILE [N]
//                         decodes and re-encodes FILE N times (default 20) in memory and
//                         prints decode_ms=... encode_ms=... (medians), to hold beside .NET
// Exit status 0 on success; 1 with one line on standard error for a damaged or foreign
// file, bad JSON or a failed write; 2 for a bad command line.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MemoryReuse.h"
#include "engine/io/AtomicFile.h"
#include "game/data/GameDataJson.h"
#include "game/data/SaveFileCodec.h"

namespace {

int Fail(const std::string& message) {
    fmt::print(stderr, "savetool: {}\n", message);
    return 1;
}

int Dump(const std::string& file) {
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes) return Fail(fmt::format("cannot read {}", file));
    auto data = game::SaveFileCodec::Decode(*bytes);
    if (!data) return Fail(fmt::format("{}: {}", file, data.error()));
    // Texts are valid UTF-8 by the time they are decoded, so nothing is replaced here.
    std::cout << game::GameDataJson::ToJson(data.value())
                     .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
    return std::cout.good() ? 0 : Fail("cannot write standard output");
}

int Write(const std::string& file) {
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return Fail("standard input is not valid JSON");
    auto data = game::GameDataJson::FromJson(json);
    if (!data) return Fail(data.error());
    // The engine logs why a write failed; that reason goes into our one line instead.
    std::string reason = "unknown error";
    int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) reason = line.text;
    });
    engine::Log::SetConsoleEnabled(false);
    bool written = engine::WriteFileAtomically(file, game::SaveFileCodec::Encode(data.value()));
    engine::Log::RemoveSink(sink);
    return written ? 0 : Fail(reason);
}

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

int Bench(const std::string& file, const char* runsText) {
    int runs = 20;
    if (runsText) {
        auto [end, ec] = std::from_chars(runsText, runsText + std::strlen(runsText), runs);
        if (ec != std::errc() || *end != '\0' || runs < 1)
            return Fail(fmt::format("not a number of runs: {}", runsText));
    }
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes) return Fail(fmt::format("cannot read {}", file));
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::vector<double> decode, encode;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        auto data = game::SaveFileCodec::Decode(*bytes);
        auto t1 = Clock::now();
        if (!data) return Fail(fmt::format("{}: {}", file, data.error()));
        std::string again = game::SaveFileCodec::Encode(data.value());
        auto t2 = Clock::now();
        if (again.empty()) return Fail("the save did not encode");
        decode.push_back(ms(t1 - t0));
        encode.push_back(ms(t2 - t1));
    }
    fmt::print("decode_ms={:.3f} encode_ms={:.3f}\n", Median(decode), Median(encode));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // As the game does, so a bench's runs after the first reuse the memory of the last.
    engine::KeepFreedMemoryForReuse();
    if (argc == 3 && std::string_view(argv[1]) == "dump") return Dump(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "write") return Write(argv[2]);
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "bench")
        return Bench(argv[2], argc == 4 ? argv[3] : nullptr);
    fmt::print(
        stderr,
        "usage: savetool dump FILE | savetool write FILE < JSON | savetool bench FILE [N]\n");
    return 2;
}
