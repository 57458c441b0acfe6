#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Engine.h"
#include "game/events/EventID.h"
#include "game/events/EventParam.h"

// A game world without a screen for tests: it steps frames with a fixed delta, records
// every bus post and every log line, and loads prefabs from the source tree's assets.
class HeadlessWorld {
public:
    struct BusPost {
        game::EventID id;
        game::EventParam param;
    };

    explicit HeadlessWorld(float fixedDelta = 1.f / 60.f);
    // A world that writes into `dataFolder`, which it keeps: a second world on the same
    // folder is the game started again.
    HeadlessWorld(float fixedDelta, std::filesystem::path dataFolder);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    engine::Engine& engine() { return *engine_; }
    float fixedDelta() const { return fixedDelta_; }

    void Step(int frames = 1);
    // Steps as many whole frames as `seconds` needs (at least one).
    void StepSeconds(double seconds);

    // How long background work (file reads, transfers) may take on a busy machine.
    static constexpr std::chrono::seconds kDeadline{20};
    // Steps frames of `dt`, pausing briefly between them, until `done` holds; false when
    // the deadline in real time passed first.
    bool AwaitBackground(const std::function<bool()>& done, float dt = 0,
                         std::chrono::milliseconds deadline = kDeadline);

    // A template from a prefab file (path relative to the test data or assets folder).
    std::shared_ptr<engine::GameObject> LoadTemplate(const std::string& path);
    // A live copy of a prefab in the scene, or none when it does not load.
    engine::GameObject* LoadPrefab(const std::string& path);

    void Post(game::EventID id, game::EventParam param = {});
    const std::vector<BusPost>& Posts() const { return posts_; }
    std::vector<BusPost> PostsOf(game::EventID id) const;
    void ClearPosts() { posts_.clear(); }

    engine::LogCapture& logs() { return *logs_; }
    std::vector<engine::LogLine> Logged(std::string_view text) const {
        return logs_->Containing(text);
    }

    // A fresh folder for what the game writes; removed with the world.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // A file as it is on disk once every write handed over so far has been tried.
    static std::optional<std::string> OnDisk(const std::filesystem::path& file);
    static std::filesystem::path SourcePath(const std::string& relative);

private:
    // What the world changes for the whole process, put back when it ends.
    struct Outside {
        std::filesystem::path assetRoot, dataFolder;
        std::unique_ptr<engine::Preferences> prefs;
        std::unique_ptr<engine::DataWriter> writer;
    };

    float fixedDelta_;
    Outside outside_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = true;
    std::unique_ptr<engine::LogCapture> logs_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<BusPost> posts_;
    std::vector<std::shared_ptr<engine::GameObject>> templates_;
    int observer_ = 0;
};
