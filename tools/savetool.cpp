// savetool: inspects and edits the game's save file.
//   savetool dump FILE    prints the save as JSON on standard output
//   savetool write FILE   reads that JSON from standard input and writes FILE crash-safely
// Exit status 0 on success; 1 with one line on standard error for a damaged or foreign
// file, bad JSON or a failed write; 2 for a bad command line.
#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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
    // A failed write logs its reason through the engine log, which prints to stderr.
    if (!engine::WriteFileAtomically(file, game::SaveFileCodec::Encode(data.value())))
        return Fail(fmt::format("cannot write {}", file));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "dump") return Dump(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "write") return Write(argv[2]);
    fmt::print(stderr, "usage: savetool dump FILE | savetool write FILE < JSON\n");
    return 2;
}
