/*
 * Runs the save tool as a separate process through the shell and checks its exit code, standard
 * output and error text. Each test works in its own temporary folder, where saves and JSON inputs
 * are laid out before the tool is called. Each run overwrites the one "stderr" file, so Stderr()
 * tells only about the latest run and must be read before the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/io/AtomicFile.h"
#include "game/data/GameDataJson.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveFileCodec.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunCommand;

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running in parallel out of each other's
        // files.
        dir_ = fs::temp_directory_path() /
               ("pagecraft-savetool-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Path(const char* name) const { return dir_ / name; }
    void Put(const char* name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a tool run reads it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // Runs savetool with stderr collected into a file beside the others.
    testing_support::CommandResult Tool(const std::string& args, const char* input = nullptr) {
        // `args` goes into the command as it is, so callers quote the paths in it; only the tool,
        // the input and the error file are quoted here.
        std::string command = Quoted(PAGECRAFT_SAVETOOL) + " " + args;
        if (input) command += " < " + Quoted(Path(input).string());
        return RunCommand(command + " 2> " + Quoted(Path("stderr").string()));
    }
    std::string Stderr() const { return engine::ReadWholeFile(Path("stderr")).value_or(""); }

    fs::path dir_;
};

TEST_F(SaveTool, DumpWriteDumpGivesTheSameSave) {
    game::GameData original = game::testing::RandomGameData(3, 50);
    ASSERT_TRUE(engine::WriteFileAtomically(Path("a.gd"), game::SaveFileCodec::Encode(original)));

    auto first = Tool("dump " + Quoted(Path("a.gd").string()));
    ASSERT_EQ(first.exitCode, 0) << Stderr();
    // Compared as parsed JSON, so layout does not matter here, only keys and values.
    EXPECT_EQ(nlohmann::json::parse(first.out), game::GameDataJson::ToJson(original));

    Put("a.json", first.out);
    ASSERT_EQ(Tool("write " + Quoted(Path("b.gd").string()), "a.json").exitCode, 0) << Stderr();
    auto second = Tool("dump " + Quoted(Path("b.gd").string()));
    ASSERT_EQ(second.exitCode, 0) << Stderr();
    // The two dumps must match byte for byte, which also pins the text layout.
    EXPECT_EQ(second.out, first.out);
    // Decoding the written file in this process checks it against the original data without the
    // tool, so errors in its dump and write that cancel each other out would still show.
    auto decoded = game::SaveFileCodec::Decode(*engine::ReadWholeFile(Path("b.gd")));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded.value() == original);
}

TEST_F(SaveTool, BenchPrintsBothMediansOnOneLine) {
    ASSERT_TRUE(engine::WriteFileAtomically(
        Path("a.gd"), game::SaveFileCodec::Encode(game::testing::RandomGameData(5, 20))));
    auto r = Tool("bench " + Quoted(Path("a.gd").string()) + " 3");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    // The match must span the whole output, so an extra line, a minus sign or a value such as
    // "nan" fails.
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(decode_ms=[0-9.]+ encode_ms=[0-9.]+\n)")))
        << r.out;
}

TEST_F(SaveTool, BadInputExitsWithOneLine) {
    std::string save = game::SaveFileCodec::Encode(game::testing::RandomGameData(4, 2));
    // Half a save still begins like one, so decoding gets past the header and then runs out of
    // data.
    Put("cut.gd", save.substr(0, save.size() / 2));
    Put("text.gd", "not a save");
    Put("bad.json", "{\"user\":");
    // 4294967296 is 2^32, one more than even an unsigned 32-bit integer can hold.
    Put("wrong.json",
        "{\"user\":{},\"stages\":[],\"typeMap\":4294967296,\"isSetupRemoteConfig\":false}");
    // Acceptable content, so the case that uses it can fail only on its output path, which treats
    // the plain file text.gd as a folder. The next input differs from it just by the extra key.
    Put("good.json", "{\"user\":{},\"stages\":null,\"typeMap\":1,\"isSetupRemoteConfig\":false}");
    Put("typo.json",
        "{\"user\":{},\"stages\":null,\"typeMap\":1,\"isSetupRemoteConfig\":false,\"x\":1}");
    struct Case {
        std::string args;
        const char* input;
        const char* error;
    };
    // The last two bench cases name a file that is no save yet expect the complaint about the run
    // count, so the count has to be checked before the save is decoded. "3x" shows that leading
    // digits are not enough.
    const Case cases[] = {
        {"dump " + Quoted(Path("cut.gd").string()), nullptr, "unexpected end of data"},
        {"dump " + Quoted(Path("text.gd").string()), nullptr, "no header"},
        {"dump " + Quoted(Path("missing.gd").string()), nullptr, "cannot read"},
        {"write " + Quoted(Path("out.gd").string()), "bad.json", "not valid JSON"},
        {"write " + Quoted(Path("out.gd").string()), "wrong.json",
         "typeMap is not a 32-bit integer"},
        {"write " + Quoted(Path("out.gd").string()), "typo.json", "unknown key 'x'"},
        {"write " + Quoted((Path("text.gd") / "inner.gd").string()), "good.json",
         "Not a directory"},
        {"bench " + Quoted(Path("cut.gd").string()) + " 2", nullptr, "unexpected end of data"},
        {"bench " + Quoted(Path("missing.gd").string()), nullptr, "cannot read"},
        {"bench " + Quoted(Path("text.gd").string()) + " 0", nullptr, "not a number of runs"},
        {"bench " + Quoted(Path("text.gd").string()) + " 3x", nullptr, "not a number of runs"},
    };
    for (const Case& c : cases) {
        auto r = Tool(c.args, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.args;
        std::string err = Stderr();
        EXPECT_NE(err.find(c.error), std::string::npos) << c.args << ": " << err;
        // Exactly one newline means the error is a single, finished line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
    }
    EXPECT_FALSE(fs::exists(Path("out.gd"))) << "a refused write leaves no file";
    // An unknown command has its own exit code, 2, apart from the 1 for bad input.
    EXPECT_EQ(Tool("frobnicate").exitCode, 2);
}

}  // namespace
