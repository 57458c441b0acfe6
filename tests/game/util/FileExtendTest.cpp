#include "game/util/FileExtend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/io/AssetPaths.h"
#include "platform/CurlWebRequestsTestServer.h"
#include "platform/services/CurlWebRequests.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::LogLevel;
using Server = CurlWebRequestsTestServer;
namespace fs = std::filesystem;

namespace {

struct PageRecord {
    std::string name;
    int count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PageRecord, name, count)

// Counts the requests alive, to show that every one is released.
class CountingWebRequests final : public engine::WebRequests {
public:
    explicit CountingWebRequests(std::shared_ptr<engine::WebRequests> inner)
        : inner_(std::move(inner)) {}
    std::unique_ptr<engine::WebRequest> StartGet(const std::string& url) override {
        return std::make_unique<Counted>(inner_->StartGet(url), live_);
    }
    int Live() const { return *live_; }

private:
    class Counted final : public engine::WebRequest {
    public:
        Counted(std::unique_ptr<engine::WebRequest> r, std::shared_ptr<int> live)
            : r_(std::move(r)), live_(std::move(live)) {
            ++*live_;
        }
        ~Counted() override { --*live_; }
        bool Done() const override { return r_->Done(); }
        float Progress() const override { return r_->Progress(); }
        int Status() const override { return r_->Status(); }
        std::string Error() const override { return r_->Error(); }
        const std::string& Body() const override { return r_->Body(); }
        void Abort() override { r_->Abort(); }
        bool Aborted() const override { return r_->Aborted(); }

    private:
        std::unique_ptr<engine::WebRequest> r_;
        std::shared_ptr<int> live_;
    };
    std::shared_ptr<engine::WebRequests> inner_;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

// Reads "PIC <width> <height>\n..." as the render layer would read a real picture.
std::optional<FileExtend::Texture> FakeDecode(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    std::string magic;
    FileExtend::Texture t;
    if (!(in >> magic >> t.width >> t.height) || magic != "PIC") return std::nullopt;
    t.handle = std::string(bytes);
    return t;
}

// Every outcome a callback received.
template <class T>
struct Reports {
    std::vector<std::pair<std::optional<T>, FileStatus>> calls;
    FileExtend::Result<T> Callback() {
        return [this](std::optional<T> v, FileStatus s) { calls.emplace_back(std::move(v), s); };
    }
};

class FileExtendNet : public ::testing::Test {
protected:
    FileExtendNet() {
        platform::CurlWebRequests::Options options;
        options.maxBodyBytes = 1024;
        web = std::make_shared<CountingWebRequests>(
            std::make_shared<platform::CurlWebRequests>(options));
        engine::WebRequests::Set(web);
        FileExtend::SetTextureDecoder(FakeDecode);
    }
    ~FileExtendNet() override {
        world.reset();  // ends the routines first
        engine::WebRequests::Set(nullptr);
        FileExtend::SetTextureDecoder(nullptr);
    }

    // Transfers need real time to move.
    bool StepUntil(const std::function<bool()>& done) { return world->AwaitBackground(done); }

    Server server;
    std::shared_ptr<CountingWebRequests> web;
    std::unique_ptr<HeadlessWorld> world = std::make_unique<HeadlessWorld>();
};

}  // namespace

TEST(FileExtend, HideUrlKeepsTheLastThreeParts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"picture.png", ""},
        {"pages/picture.png", ""},
        {"a/b/c", "a/b/c"},
        {"https://cdn.example.com/pages/2024/picture.png", "pages/2024/picture.png"},
        {"https://cdn.example.com/", "/cdn.example.com/"},
        {"a//b/", "/b/"},
    };
    for (const auto& [url, hidden] : cases) EXPECT_EQ(FileExtend::HideUrl(url), hidden) << url;
}

TEST(FileExtend, SaveMakesTheFolderAndReportsEachOutcomeOnce) {
    HeadlessWorld w;
    const FileExtend::Bytes bytes = {0, 1, 2, 255, '\n', 0};
    std::vector<FileStatus> reports;
    auto report = [&](FileStatus s) { reports.push_back(s); };

    const std::string path = (w.dataFolder() / "pages/2024/page.bin").string();
    FileExtend::Save(report, path, bytes);
    ASSERT_EQ(reports, std::vector{FileStatus::Success});
    auto written = HeadlessWorld::OnDisk(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(FileExtend::Bytes(written->begin(), written->end()), bytes);
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(w.logs().Containing("Saved Data to: " + shown, LogLevel::Info).size(), 1u);

    // Replaces the old file; a file where a folder should be is an output failure.
    reports.clear();
    FileExtend::Save(report, path, FileExtend::Bytes{7});
    EXPECT_EQ(HeadlessWorld::OnDisk(path), std::string(1, '\7'));
    const std::string blocked = path + "/inside.bin";
    FileExtend::Save(report, blocked, bytes);
    FileExtend::Save(report, "", bytes);
    EXPECT_EQ(reports, (std::vector{FileStatus::Success, FileStatus::NotFound, FileStatus::Fail}));
    std::string blockedShown = blocked;
    std::replace(blockedShown.begin(), blockedShown.end(), '/', '\\');
    EXPECT_EQ(
        w.logs().Containing("Failed To Save Data to: " + blockedShown, LogLevel::Warning).size(),
        1u);
    EXPECT_EQ(w.logs().Containing("Error: the path is empty", LogLevel::Warning).size(), 1u);
    EXPECT_EQ(w.logs().Containing("Error: ", LogLevel::Warning).size(), 2u);

    FileExtend::Save(nullptr, path, bytes);  // no callback: nothing to report
}

TEST(FileExtend, SaveItemJsonWritesIndentedJsonAndThrowsOnFailure) {
    HeadlessWorld w;
    const std::string path = (w.dataFolder() / "items/page.json").string();
    FileExtend::SaveItemJson(PageRecord{"paper", 3}, path);
    EXPECT_EQ(HeadlessWorld::OnDisk(path), "{\n    \"count\": 3,\n    \"name\": \"paper\"\n}");
    EXPECT_EQ(w.logs().Containing("File created: " + path, LogLevel::Info).size(), 1u);
    EXPECT_THROW(FileExtend::SaveItemJson(PageRecord{}, ""), std::invalid_argument);
    EXPECT_THROW(FileExtend::SaveItemJson(PageRecord{}, path + "/under.json"), std::runtime_error);
}

TEST(FileExtend, DeleteRemovesOnlyAFileThatExists) {
    HeadlessWorld w;
    const fs::path file = w.dataFolder() / "old.gd";
    std::ofstream(file) << "x";
    FileExtend::Delete(file.string());
    EXPECT_FALSE(fs::exists(file));
    FileExtend::Delete(file.string());  // gone already: nothing to do
    EXPECT_EQ(w.logs().Count(LogLevel::Error), 0);

    const fs::path folder = w.dataFolder() / "keep";
    fs::create_directories(folder);
    FileExtend::Delete(folder.string());
    FileExtend::Delete("");
    EXPECT_TRUE(fs::exists(folder));
    EXPECT_EQ(w.logs().Containing("[WWWWHeper] + Delete: ", LogLevel::Error).size(), 2u);
}

TEST(FileExtend, LoadResFindsBuiltInResourcesByName) {
    HeadlessWorld w;
    engine::SetAssetRoot(HeadlessWorld::SourcePath("tests/data/net"));
    Reports<FileExtend::TextAsset> text, missing, climbing;
    Reports<FileExtend::Bytes> bytes, json;
    Reports<int> other;
    FileExtend::DOLoadRes<FileExtend::TextAsset>(text.Callback(), "greeting");
    FileExtend::DOLoadRes<FileExtend::TextAsset>(missing.Callback(), "no-such-thing");
    FileExtend::DOLoadRes<FileExtend::TextAsset>(climbing.Callback(), "../net/Resources/greeting");
    FileExtend::DOLoadRes<FileExtend::Bytes>(bytes.Callback(), "greeting.txt");
    FileExtend::DOLoadRes<FileExtend::Bytes>(json.Callback(), "tracks/tempo");
    FileExtend::DOLoadRes<int>(other.Callback(), "greeting");
    EXPECT_TRUE(text.calls.empty()) << "reported from a later frame";

    ASSERT_TRUE(w.AwaitBackground(
        [&] { return !text.calls.empty() && !bytes.calls.empty() && !json.calls.empty(); }));
    w.Step(3);
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_EQ(text.calls[0].second, FileStatus::Success);
    EXPECT_EQ(text.calls[0].first->name, "greeting");
    EXPECT_EQ(text.calls[0].first->text, "Hello, page!\n");
    ASSERT_EQ(bytes.calls.size(), 1u);
    EXPECT_EQ(bytes.calls[0].second, FileStatus::Success);
    EXPECT_EQ(bytes.calls[0].first->size(), 13u);
    ASSERT_EQ(json.calls.size(), 1u);
    EXPECT_EQ(json.calls[0].second, FileStatus::Success);

    for (auto* r : {&missing, &climbing}) {
        ASSERT_EQ(r->calls.size(), 1u);
        EXPECT_FALSE(r->calls[0].first);
        EXPECT_EQ(r->calls[0].second, FileStatus::NotFound);
    }
    EXPECT_EQ(w.logs().Containing("[Assets] refused", LogLevel::Error).size(), 1u);
    ASSERT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(other.calls[0].second, FileStatus::Fail);
}

TEST_F(FileExtendNet, LoadTextureReportsOnceForEachAnswer) {
    Reports<FileExtend::Texture> picture, missing, broken, notPicture;
    std::vector<float> progress;
    engine::Connection progressing =
        FileExtend::OnProcessChanged.AddListener([&](float p) { progress.push_back(p); });
    FileExtend::DOLoadTexture(picture.Callback(), server.Url("/picture.bin"));
    FileExtend::DOLoadTexture(missing.Callback(), server.Url("/missing"));
    FileExtend::DOLoadTexture(broken.Callback(), server.Url("/broken"));
    FileExtend::DOLoadTexture(notPicture.Callback(), server.Url("/record.json"));
    EXPECT_TRUE(StepUntil([&] {
        return picture.calls.size() + missing.calls.size() + broken.calls.size() +
                   notPicture.calls.size() ==
               4;
    }));
    world->Step(10);
    progressing.Disconnect();

    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_EQ(picture.calls[0].second, FileStatus::Success);
    ASSERT_TRUE(picture.calls[0].first);
    EXPECT_EQ(picture.calls[0].first->width, 8);
    EXPECT_EQ(picture.calls[0].first->height, 4);
    EXPECT_EQ(std::any_cast<std::string>(picture.calls[0].first->handle),
              Server::PictureBody(8, 4));
    EXPECT_EQ(world->logs()
                  .Containing("[FileHelper] DOLoadTexture:  " + server.Url("/picture.bin"),
                              LogLevel::Info)
                  .size(),
              1u);
    for (auto* r : {&missing, &broken, &notPicture}) {
        ASSERT_EQ(r->calls.size(), 1u);
        EXPECT_FALSE(r->calls[0].first);
        EXPECT_EQ(r->calls[0].second, FileStatus::Fail);
    }
    EXPECT_EQ(world->logs().Containing("HTTP error 404", LogLevel::Error).size(), 1u);
    EXPECT_EQ(world->logs().Containing("HTTP error 500", LogLevel::Error).size(), 1u);
    EXPECT_EQ(world->logs().Containing("record.json is not a picture", LogLevel::Error).size(), 1u);
    for (float p : progress) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
    EXPECT_EQ(web->Live(), 0);
}

TEST_F(FileExtendNet, LoadSpriteCoversTheWholeTexture) {
    std::vector<std::optional<FileExtend::Sprite>> sprite, flat, missing;
    auto into = [](auto& v) {
        return [&v](std::optional<FileExtend::Sprite> s) { v.push_back(s); };
    };
    FileExtend::DOLoadSprite(server.Url("/picture.bin"), into(sprite));
    FileExtend::DOLoadSprite(server.Url("/flat-picture.bin"), into(flat));
    FileExtend::DOLoadSprite(server.Url("/missing"), into(missing));
    EXPECT_TRUE(StepUntil([&] { return sprite.size() + flat.size() + missing.size() == 3; }));
    world->Step(10);

    ASSERT_EQ(sprite.size(), 1u);
    ASSERT_TRUE(sprite[0]);
    EXPECT_EQ(sprite[0]->rectPosition, engine::Vec2(0, 0));
    EXPECT_EQ(sprite[0]->rectSize, engine::Vec2(8, 4));
    EXPECT_EQ(sprite[0]->pivot, engine::Vec2(0, 0));
    EXPECT_EQ(sprite[0]->texture.width, 8);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_FALSE(flat[0]);
    EXPECT_EQ(
        world->logs().Containing("DoLoadSprite: the texture has no pixels", LogLevel::Error).size(),
        1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0]);
}

TEST_F(FileExtendNet, LoadTextureTimesOutAfterFiveSecondsWithoutProgress) {
    Reports<FileExtend::Texture> r;
    std::vector<float> progress;
    engine::Connection progressing =
        FileExtend::OnProcessChanged.AddListener([&](float p) { progress.push_back(p); });
    const std::string url = server.Url("/stalled");
    FileExtend::DOLoadTexture(r.Callback(), url);
    auto seen = [&](float p) { return !progress.empty() && progress.back() >= p - 1e-6f; };
    ASSERT_TRUE(StepUntil([&] { return seen(0.1f); }));

    // 4 s of standing still, then a little progress: the count starts again.
    for (int i = 0; i < 16; ++i) world->engine().Step(0.25f);
    EXPECT_TRUE(r.calls.empty());
    server.ReleaseStalledPart();
    ASSERT_TRUE(StepUntil([&] { return seen(0.2f); }));

    int frames = 0;
    while (r.calls.empty() && frames < 40) {
        world->engine().Step(0.25f);
        ++frames;
    }
    progressing.Disconnect();
    EXPECT_GE(frames, 20) << "5 s after the last progress, not earlier";
    EXPECT_LE(frames, 24);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_FALSE(r.calls[0].first);
    EXPECT_EQ(r.calls[0].second, FileStatus::TimeOut);
    const auto lines = world->logs().Containing("[FileHelper] DOLoadTexture: ", LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[FileHelper] DOLoadTexture: " + url + " TimeOut");
    EXPECT_EQ(web->Live(), 0) << "the request was released";
    world->Step(30);
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(FileExtendNet, DownloadJsonReportsOnceForEachAnswer) {
    struct Case {
        const char* path;
        FileStatus status;
    };
    const std::vector<Case> cases = {
        {"/record.json", FileStatus::Success}, {"/redirect", FileStatus::Success},
        {"/missing", FileStatus::Fail},        {"/broken", FileStatus::Fail},
        {"/empty", FileStatus::Fail},          {"/huge", FileStatus::Fail},
        {"/bad.json", FileStatus::Exception},  {"/wrong-type.json", FileStatus::Exception},
    };
    // Four at a time: the test server takes only a few connections at once.
    std::vector<Reports<PageRecord>> reports(cases.size());
    for (std::size_t first = 0; first < cases.size(); first += 4) {
        const std::size_t end = std::min(first + 4, cases.size());
        for (std::size_t i = first; i < end; ++i)
            FileExtend::DODownloadJson<PageRecord>(reports[i].Callback(),
                                                   server.Url(cases[i].path));
        EXPECT_TRUE(StepUntil([&] {
            for (std::size_t i = first; i < end; ++i)
                if (reports[i].calls.empty()) return false;
            return true;
        }));
    }
    world->Step(10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_EQ(reports[i].calls.size(), 1u);
        const auto& [record, status] = reports[i].calls[0];
        EXPECT_EQ(status, cases[i].status);
        EXPECT_EQ(record.has_value(), status == FileStatus::Success);
        if (record) {
            EXPECT_EQ(record->name, "paper");
            EXPECT_EQ(record->count, 3);
        }
    }
    EXPECT_EQ(world->logs().Containing("[FileHelper] DODownloadJson: ", LogLevel::Error).size(),
              2u);
    EXPECT_EQ(web->Live(), 0);
}

TEST_F(FileExtendNet, WithoutAServiceDownloadsFailAtOnce) {
    engine::WebRequests::Set(nullptr);
    Reports<FileExtend::Texture> texture;
    Reports<PageRecord> json;
    FileExtend::DOLoadTexture(texture.Callback(), server.Url("/picture.bin"));
    FileExtend::DODownloadJson<PageRecord>(json.Callback(), server.Url("/record.json"));
    world->Step(3);
    ASSERT_EQ(texture.calls.size(), 1u);
    EXPECT_EQ(texture.calls[0].second, FileStatus::Fail);
    ASSERT_EQ(json.calls.size(), 1u);
    EXPECT_EQ(json.calls[0].second, FileStatus::Fail);
    EXPECT_EQ(
        world->logs().Containing("no web request service is installed", LogLevel::Error).size(),
        1u);
}

TEST_F(FileExtendNet, DestroyingTheComponentMidDownloadAbortsWithoutAReport) {
    Reports<FileExtend::Texture> texture;
    Reports<PageRecord> json;
    std::vector<std::optional<FileExtend::Sprite>> sprite;
    std::vector<float> progress;
    engine::Connection progressing =
        FileExtend::OnProcessChanged.AddListener([&](float p) { progress.push_back(p); });
    FileExtend::DOLoadTexture(texture.Callback(), server.Url("/stalled"));
    FileExtend::DODownloadJson<PageRecord>(json.Callback(), server.Url("/stalled"));
    FileExtend::DOLoadSprite(server.Url("/stalled"),
                             [&](std::optional<FileExtend::Sprite> s) { sprite.push_back(s); });
    ASSERT_TRUE(StepUntil([&] { return !progress.empty() && progress.back() > 0; }));
    EXPECT_EQ(web->Live(), 3);

    engine::Destroy(&FileExtend::Existing()->gameObject());
    world->Step();
    progressing.Disconnect();
    EXPECT_EQ(web->Live(), 0);
    for (int i = 0; i < 9; ++i) server.ReleaseStalledPart();
    world->Step(30);
    EXPECT_TRUE(texture.calls.empty());
    EXPECT_TRUE(json.calls.empty());
    EXPECT_TRUE(sprite.empty());

    // A fresh component serves the next load.
    FileExtend::DODownloadJson<PageRecord>(json.Callback(), server.Url("/record.json"));
    EXPECT_TRUE(StepUntil([&] { return !json.calls.empty(); }));
    EXPECT_EQ(json.calls[0].second, FileStatus::Success);
}

TEST(FileExtend, LoadResGivesSoundClipsAndNotFoundForAMissingOne) {
    HeadlessWorld w;
    engine::SetAssetRoot(HeadlessWorld::SourcePath("tests/data/net"));
    Reports<std::shared_ptr<engine::AudioClip>> tone, missing;
    FileExtend::DOLoadRes<std::shared_ptr<engine::AudioClip>>(tone.Callback(), "sounds/tone");
    FileExtend::DOLoadRes<std::shared_ptr<engine::AudioClip>>(missing.Callback(), "sounds/none");
    ASSERT_TRUE(w.AwaitBackground([&] { return !tone.calls.empty(); }));
    w.Step(3);
    ASSERT_EQ(tone.calls.size(), 1u);
    EXPECT_EQ(tone.calls[0].second, FileStatus::Success);
    ASSERT_TRUE(tone.calls[0].first && *tone.calls[0].first);
    EXPECT_EQ((*tone.calls[0].first)->name(), "tone");
    EXPECT_GT((*tone.calls[0].first)->length(), 0.f);
    ASSERT_EQ(missing.calls.size(), 1u);
    EXPECT_FALSE(missing.calls[0].first);
    EXPECT_EQ(missing.calls[0].second, FileStatus::NotFound);
}
