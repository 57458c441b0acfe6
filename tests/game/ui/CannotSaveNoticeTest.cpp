#include "game/ui/CannotSaveNotice.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/io/AtomicFile.h"
#include "engine/io/Preferences.h"
#include "game/data/DataManager.h"
#include "game/ui/UIToast.h"
#include "support/HeadlessWorld.h"

namespace fs = std::filesystem;

// A data folder that refuses every write: the game plays on, the player is told once in a
// toast (and the log, with the reason), and everything is written once the disk takes it.
TEST(CannotSaveNotice, AFullDiskIsToldOnceAndNothingIsLost) {
    HeadlessWorld w(1.f / 30);
    auto full = std::make_shared<std::atomic<bool>>(true);
    auto own = engine::DataWriter::ExchangeGlobal(
        std::make_unique<engine::DataWriter>(engine::DataWriter::Options{
            .write = [full](const fs::path& file, std::string_view bytes) -> std::string {
                return *full ? "No space left on device"
                             : engine::TryWriteFileAtomically(file, bytes);
            },
            .firstBackoff = std::chrono::milliseconds(20),
            .maxBackoff = std::chrono::milliseconds(100)}));
    ASSERT_NE(w.LoadPrefab("scenes/main.json"), nullptr);
    w.StepSeconds(6.5);  // the first start stores its settings: refused
    game::DataManager::Instance()->Save();
    engine::Preferences::Global().SetInt("Sound", 0);
    engine::Preferences::Global().Save();
    w.StepSeconds(1);

    const std::string text =
        "Your progress cannot be saved right now. Free some space on this device.";
    ASSERT_TRUE(game::UIToast::instance() && game::UIToast::instance()->message);
    EXPECT_EQ(game::UIToast::instance()->message->text,
              game::UIToast::SplitLines(text, game::UIToast::instance()->maxLengthToSplit));
    const auto lines = w.logs().Containing(text);
    ASSERT_EQ(lines.size(), 1u) << "told once, however many writes failed";
    EXPECT_NE(lines[0].text.find("No space left on device"), std::string::npos) << lines[0].text;
    EXPECT_FALSE(fs::exists(w.dataFolder() / "GameData.gd"));

    *full = false;  // space again: what waited is written without another save
    ASSERT_TRUE(w.AwaitBackground([] { return !engine::DataWriter::Global().HasUnwritten(); }));
    EXPECT_TRUE(fs::exists(w.dataFolder() / "GameData.gd"));
    EXPECT_EQ(engine::Preferences(w.dataFolder() / "prefs.json").GetInt("Sound", 1), 0);
    engine::DataWriter::ExchangeGlobal(std::move(own));
}
