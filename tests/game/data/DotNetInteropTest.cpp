// Checks the save codec against .NET's own BinaryFormatter (Debian's mono): files it
// writes decode field by field, and files we write it reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "game/data/GameDataJson.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveDecoders.h"
#include "game/data/SaveFileCodec.h"
#include "support/RunCommand.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunCommand;

// Fixture for both tests. The suite setup builds the C# program once into a directory of its own,
// Mono() runs it with the given arguments, and SetUp skips each test while compiled_ is still
// false.
class DotNet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps two test processes running at once from writing to, or removing,
        // each other's directory.
        dir_ = fs::temp_directory_path() / ("pagecraft-nrbf-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // Without both tools the early return leaves compiled_ false, which skips the tests. When
        // the tools are there but the program does not build, the assertion below fails instead.
        if (RunCommand("command -v mcs >/dev/null && command -v mono >/dev/null").exitCode != 0)
            return;
        std::string source = std::string(PAGECRAFT_SOURCE_DIR) + "/tests/data/nrbf/SaveFixtures.cs";
        compiled_ = RunCommand("mcs -nologo -out:" + Quoted(Exe()) + " " + Quoted(source) + " 2>&1")
                        .exitCode == 0;
        ASSERT_TRUE(compiled_) << "mcs could not build the fixture program";
    }
    static void TearDownTestSuite() {
        // With an error_code remove_all reports failure there instead of throwing, so leftover
        // files cannot fail the suite.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!compiled_) GTEST_SKIP() << "mono is not installed (scripts/setup.sh installs it)";
    }

    // mcs takes the assembly name from the output file, and BinaryFormatter records the assembly
    // names of the types it writes, so this file name ends up in the saves.
    static std::string Exe() { return (dir_ / "Assembly-CSharp.exe").string(); }
    static testing_support::CommandResult Mono(const std::string& args) {
        return RunCommand("mono " + Quoted(Exe()) + " " + args);
    }

    static inline fs::path dir_;
    static inline bool compiled_ = false;
};

TEST_F(DotNet, DecodesWhatBinaryFormatterWrites) {
    fs::path out = dir_ / "fixtures";
    ASSERT_EQ(Mono("fixtures " + Quoted(out.string())).exitCode, 0);
    for (const char* name : {"sample", "big"}) {
        auto bytes = engine::ReadWholeFile(out / (std::string(name) + ".gd"));
        auto text = engine::ReadWholeFile(out / (std::string(name) + ".json"));
        ASSERT_TRUE(bytes && text) << name;
        auto decoded = SaveFileCodec::Decode(*bytes);
        ASSERT_TRUE(decoded) << name << ": " << decoded.error();
        // Comparing parsed values, not text, keeps spacing and key order out of the result.
        EXPECT_EQ(GameDataJson::ToJson(decoded.value()), nlohmann::json::parse(*text)) << name;
        // .NET's own files take the quick path.
        EXPECT_TRUE(save_decoders::DecodeQuickly(*bytes)) << name;
    }
}

TEST_F(DotNet, BinaryFormatterReadsWhatWeWrite) {
    GameData nulls;
    nulls.user.reset();
    nulls.stages.reset();
    // One large save, one with the default members, and one whose user and level list are both
    // null.
    const GameData saves[] = {testing::RandomGameData(11, 400), GameData{}, nulls};
    for (std::size_t i = 0; i < std::size(saves); ++i) {
        fs::path file = dir_ / ("ours" + std::to_string(i) + ".gd");
        ASSERT_TRUE(engine::WriteFileAtomically(file, SaveFileCodec::Encode(saves[i])));
        auto dumped = Mono("dump " + Quoted(file.string()));
        ASSERT_EQ(dumped.exitCode, 0) << "save " << i;
        EXPECT_EQ(nlohmann::json::parse(dumped.out), GameDataJson::ToJson(saves[i]))
            << "save " << i;
    }
}

}  // namespace
}  // namespace game
