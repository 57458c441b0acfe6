#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/data/Fields.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/EventParam.h"

namespace game {

// The level loader: builds the current catalogue entry's page from its template under
// `levelTransform`, releases old templates, replays, and appends a catalogue entry when
// the player reaches the end of the catalogue.
class LevelManager : public engine::Component {
public:
    engine::Ref<engine::Transform> levelTransform;  // holds the page and nothing else

    engine::AssetStore::Template currentLevel;
    engine::AssetStore::Template nextLevel;

    // When the entry's page cannot be built, the error "LevelManager: no page for
    // '<name>'" is logged and LevelLoadFailed is posted (no argument) so the screens can
    // take the player back; no other page is played in its place.

    // Loads the template of the entry after the current one into `nextLevel`.
    void PreloadLevel();
    // The random source of the unlimited levels; fixed in tests and with --seed.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }
    // The seed every new loader of this session starts from (--seed); none: a fresh
    // random one.
    static std::optional<std::uint32_t>& defaultSeed();

    void InitLevelHandler(const EventParam&);
    void ReplayHandler(const EventParam&);
    void SelectMultipleItemHandler(const EventParam& p);
    void SelectMultipleItemDoneHandler(const EventParam& p);

    static void Describe(engine::Fields<LevelManager>& f) {
        f("levelTransform", &LevelManager::levelTransform);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const BusHandlerTable<LevelManager>& BusHandlers();
    // Only the completion of the newest load builds; an overtaken one is released.
    void Load(const std::string& address);
    void Build();
    void AfterBuild();

    unsigned loadGeneration_ = 0;  // grows with every InitLevel
    std::string loadingName_;      // the entry the newest InitLevel asked for
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
