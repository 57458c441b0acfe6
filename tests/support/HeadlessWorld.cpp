/*
 * Builds a running game inside a test process by swapping process-wide state for test values and
 * putting it back on destruction. The constructor replaces the asset root, data folder, data
 * writer and preferences, then starts log capture, the engine and the game, and last hooks the
 * event bus so that posts collect in `posts_`. Tests then drive frames by hand and read back
 * posts, logs and files. Because the swapped state is global, worlds that overlap must end in the
 * reverse order of their making, or the wrong values are put back.
 */
#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/EngineComponents.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Preferences.h"
#include "engine/kit/Localization.h"
#include "game/GameSetup.h"
#include "game/events/EventDispatcher.h"

namespace fs = std::filesystem;

namespace {
// The process id keeps parallel test processes apart, and the serial keeps two worlds of one test
// apart. Slashes in names of parameterised tests become underscores, so "Suite/0" does not turn
// into nested folders. Leftovers under the same name are removed first, so the folder starts
// empty.
fs::path FreshDataFolder() {
    static std::atomic<int> serial{0};
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "world";
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("pagecraft_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(serial++) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

HeadlessWorld::HeadlessWorld(float fixedDelta) : HeadlessWorld(fixedDelta, FreshDataFolder()) {
    // The constructor delegated to has already set this to false, so ownership can only be claimed
    // here, after it returns.
    ownsDataFolder_ = true;
}

HeadlessWorld::HeadlessWorld(float fixedDelta, fs::path dataFolder)
    : fixedDelta_(fixedDelta), dataFolder_(std::move(dataFolder)), ownsDataFolder_(false) {
    outside_.assetRoot = engine::AssetRoot();
    outside_.dataFolder = engine::DataFolder();
    engine::SetAssetRoot(SourcePath("assets"));
    engine::SetDataFolder(dataFolder_);
    outside_.writer = engine::DataWriter::ExchangeGlobal(std::make_unique<engine::DataWriter>());
    outside_.prefs = engine::Preferences::ExchangeGlobal(
        std::make_unique<engine::Preferences>(dataFolder_ / "prefs.json"));
    engine::Localization::Global().Clear();
    engine::RegisterEngineComponents();
    engine::Log::SetConsoleEnabled(false);
    // Capture starts before the engine and the game setup, so their log lines are recorded too.
    logs_ = std::make_unique<engine::LogCapture>();
    engine_ = std::make_unique<engine::Engine>();
    game::SetUpGame();
    // Added after the setup, so `posts_` holds nothing that SetUpGame itself posted. The callback
    // holds `this`, which is why the destructor removes it first.
    observer_ =
        game::EventDispatcher::AddPostObserver([this](game::EventID id, const game::EventParam& p) {
            posts_.push_back({id, p});
        });
}

HeadlessWorld::~HeadlessWorld() {
    game::EventDispatcher::RemovePostObserver(observer_);
    engine_.reset();
    templates_.clear();
    engine::Localization::Global().Clear();
    logs_.reset();
    engine::Log::SetConsoleEnabled(true);
    engine::Preferences::ExchangeGlobal(std::move(outside_.prefs));
    // The world's own writer comes back from the exchange and dies at the end of this statement,
    // which must happen before its data folder is deleted below.
    engine::DataWriter::ExchangeGlobal(std::move(outside_.writer));  // writes what waits
    engine::SetDataFolder(outside_.dataFolder);
    engine::SetAssetRoot(outside_.assetRoot);
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    if (ownsDataFolder_) fs::remove_all(dataFolder_, ec);
}

std::optional<std::string> HeadlessWorld::OnDisk(const fs::path& file) {
    engine::DataWriter::Global().Flush();
    return engine::ReadWholeFile(file);
}

fs::path HeadlessWorld::SourcePath(const std::string& relative) {
    return fs::path(PAGECRAFT_SOURCE_DIR) / relative;
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(fixedDelta_);
}

void HeadlessWorld::StepSeconds(double seconds) {
    // The small tolerance absorbs float rounding: 0.1 s at a delta of 0.02f divides to about
    // 5.0000001, which would round up to 6 frames without it and gives 5 with it.
    int frames = static_cast<int>(std::ceil(seconds / fixedDelta_ - 1e-6));
    Step(frames < 1 ? 1 : frames);
}

bool HeadlessWorld::AwaitBackground(const std::function<bool()>& done, float dt,
                                    std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // met by the last frame counts even when the deadline has just passed.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Step(dt > 0 ? dt : fixedDelta_);
    }
    return true;
}

std::shared_ptr<engine::GameObject> HeadlessWorld::LoadTemplate(const std::string& path) {
    fs::path file = SourcePath("tests/data") / path;
    // Test data wins when both folders have a file at this relative path.
    if (!fs::exists(file)) file = SourcePath("assets") / path;
    auto tpl = engine::LoadPrefab(file);
    // The world shares ownership, so the template lives until the world ends even if the caller
    // drops its pointer.
    if (tpl) templates_.push_back(tpl);
    return tpl;
}

engine::GameObject* HeadlessWorld::LoadPrefab(const std::string& path) {
    auto tpl = LoadTemplate(path);
    return tpl ? &engine::Instantiate(*tpl) : nullptr;
}

void HeadlessWorld::Post(game::EventID id, game::EventParam param) {
    game::EventDispatcher::Instance()->PostEvent(id, param);
}

std::vector<HeadlessWorld::BusPost> HeadlessWorld::PostsOf(game::EventID id) const {
    std::vector<BusPost> out;
    // These are copies in posting order, so they stay valid after ClearPosts.
    for (auto& p : posts_)
        if (p.id == id) out.push_back(p);
    return out;
}
