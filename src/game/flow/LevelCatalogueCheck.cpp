/*
 * Walks an assets folder and collects faults as file, field and problem instead of stopping at the
 * first. Run reads the catalogue and the address table, then sends each entry through CheckEntry
 * to CheckTemplate, which parses the page, applies the level rules and compares it with the pages
 * already seen. CheckPaths serves templates and thumbnails alike by searching their raw JSON for
 * asset file names. An unreadable catalogue ends the run, since there are no entries to follow.
 */
#include "game/flow/LevelCatalogueCheck.h"

#include <fmt/format.h>

#include <map>

#include "engine/data/FieldCodec.h"
#include "engine/data/Prefab.h"
#include "engine/io/AtomicFile.h"
#include "game/data/StagesAssetFile.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/level/LevelRules.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr const char* kAddresses = "data/addresses.json";
constexpr const char* kThumbnails = "data/thumbnails.json";

class Checker {
public:
    explicit Checker(fs::path assets) : assets_(std::move(assets)) {}

    // Moves the fault list out on return, so one Checker serves a single run.
    std::vector<CatalogueFault> Run() {
        auto catalogue = StagesAssetFile::Read(assets_ / StagesAssetFile::kShipped);
        if (!catalogue) {
            Add(std::string(StagesAssetFile::kShipped), "list", catalogue.error());
            return std::move(faults_);
        }
        // Read once for all entries. If that fails, the one fault is already recorded and
        // CheckEntry returns early rather than repeating it for each entry.
        const auto addresses = ReadJson(kAddresses);
        bool hasFallback = false;
        for (const auto& entry : catalogue.value().list) {
            const std::string name = entry->name.value_or("");
            hasFallback |= name == StagesAssetFile::kFallbackLevel;
            CheckEntry(name, entry->index, addresses);
        }
        if (!hasFallback)
            Add(std::string(StagesAssetFile::kShipped), "list",
                fmt::format("no entry named {}", StagesAssetFile::kFallbackLevel));
        if (auto thumbnails = ReadJson(kThumbnails)) CheckPaths(kThumbnails, "", *thumbnails);
        return std::move(faults_);
    }

private:
    void Add(std::string file, std::string field, std::string problem) {
        faults_.push_back({std::move(file), std::move(field), std::move(problem)});
    }

    std::optional<Json> ReadJson(const std::string& relative) {
        auto text = engine::ReadWholeFile(assets_ / relative);
        if (!text) {
            Add(relative, "", "cannot be read");
            return std::nullopt;
        }
        // With exceptions turned off, bad text gives a discarded value instead of a throw.
        Json tree = Json::parse(*text, nullptr, false);
        if (tree.is_discarded()) {
            Add(relative, "", "not valid JSON");
            return std::nullopt;
        }
        return tree;
    }

    void CheckEntry(const std::string& name, int index, const std::optional<Json>& addresses) {
        // Names the entry by its own index field, not by counting its position in the list.
        const std::string field = fmt::format("list[{}].name", index);
        if (!addresses) return;
        // For a table that is not a JSON object, find also gives end(), so each entry is then
        // reported as having no template.
        auto it = addresses->find(name);
        if (it == addresses->end() || !it->is_string()) {
            Add(std::string(StagesAssetFile::kShipped), field,
                fmt::format("'{}' has no template in {}", name, kAddresses));
            return;
        }
        const std::string file = it->get<std::string>();
        if (!InsideAssets(file)) {
            Add(kAddresses, name, fmt::format("'{}' is not a file inside the assets", file));
            return;
        }
        CheckTemplate(file);
    }

    void CheckTemplate(const std::string& file) {
        auto tree = ReadJson(file);
        if (!tree) return;
        // Searches the raw tree before it is parsed as a prefab, so bad paths are reported even
        // when the template does not load.
        CheckPaths(file, "", *tree);
        auto page = engine::ParsePrefab(*tree, file);
        if (!page) return Add(file, "", "the template does not load (the line above says why)");
        if (!page->GetComponent<Level>()) return Add(file, "", "the template carries no Level");
        for (const auto& fault : FindLevelFaults(*page)) Add(file, fault.field, fault.problem);
        const std::string signature = Signature(*page->GetComponent<Level>());
        // emplace keeps the first file for a signature, and a later page with an equal one is
        // reported against it. Two entries that share one file meet here too.
        if (auto [it, fresh] = pages_.emplace(signature, file); !fresh)
            Add(file, "", fmt::format("the same page as {}", it->second));
    }

    // Every string that names an asset file must resolve inside the folder.
    void CheckPaths(const std::string& file, const std::string& field, const Json& j) {
        // Builds the field path on the way down: in {"a":[{"b":"x.png"}]} the string is reported
        // as a[0].b. Object keys are not checked, only values.
        if (j.is_object()) {
            for (auto& [key, value] : j.items())
                CheckPaths(file, field.empty() ? key : field + "." + key, value);
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                CheckPaths(file, fmt::format("{}[{}]", field, i), j[i]);
        } else if (j.is_string()) {
            const std::string value = j.get<std::string>();
            if (NamesAssetFile(value) && !InsideAssets(value))
                Add(file, field, fmt::format("'{}' is not a file inside the assets", value));
        }
    }

    static bool NamesAssetFile(const std::string& value) {
        // Matched as exact endings, case included, so ordinary text in a template is not taken for
        // a path.
        static const char* const kinds[] = {".svg", ".png", ".json", ".ogg", ".wav"};
        for (const char* kind : kinds)
            if (value.ends_with(kind)) return true;
        return false;
    }

    bool InsideAssets(const std::string& relative) const {
        const fs::path path(relative);
        if (path.empty() || path.is_absolute()) return false;
        // Compares whole path parts before touching the disk: a/../b.png is refused although it
        // ends up inside, while a..b.png is a plain name.
        for (const auto& part : path)
            if (part == "..") return false;
        // With an error code, a failed lookup returns false instead of throwing.
        std::error_code ec;
        return fs::is_regular_file(assets_ / path, ec);
    }

    // What the player sees of a page: its steps' kinds and the pictures they offer.
    static std::string Signature(const Level& level) {
        // A step of type T with number 2 and two pictures adds "T:2,a.svg,b.svg;". Order counts,
        // so the same pictures rearranged make a different page.
        std::string out;
        for (const auto& ref : level.stepDatas) {
            const DoingStep* step = ref.Get();
            if (!step) continue;
            // The type name differs between toolchains, which does no harm because signatures are
            // compared only within one run.
            out += fmt::format("{}:{}", typeid(*step).name(), static_cast<int>(step->step));
            if (step->itemInfos)
                for (const auto& info : *step->itemInfos)
                    if (info) out += "," + info->spr.path;
            out += ";";
        }
        return out;
    }

    fs::path assets_;
    std::vector<CatalogueFault> faults_;
    std::map<std::string, std::string> pages_;  // signature -> the first file with it
};

}  // namespace

std::vector<CatalogueFault> CheckLevelCatalogue(const fs::path& assets) {
    return Checker(assets).Run();
}

}  // namespace game
