/*
 * Drives the download helpers against a local HTTP server and checks what each load reports, logs
 * and leaves behind. The fixture installs a curl service wrapped in a counter, so a test can step
 * the world until the callbacks have answered and then see whether a request object is still
 * alive. The callbacks record into locals of the test, and counts are mostly read some frames
 * after the answer so that a second report would show. The service is global, which is why the
 * fixture installs it before a test and removes it afterwards.
 */
#include "game/util/Downloads.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/io/AssetPaths.h"
#include "game/util/LoadReports.h"
#include "platform/CurlWebRequestsTestServer.h"
#include "platform/services/CurlWebRequests.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::LogLevel;
using Server = CurlWebRequestsTestServer;
namespace fs = std::filesystem;

namespace {

// Parsed from the served JSON. It shares a namespace with from_json below because nlohmann::json
// finds that function by argument-dependent lookup.
struct PageRecord {
    std::string name;
    int count = 0;
};
// Only read here.
void from_json(const nlohmann::json& j, PageRecord& r) {
    // at() throws on a missing key and get_to() on a value of the wrong type, so a record of the
    // wrong shape raises an exception instead of keeping its defaults.
    j.at("name").get_to(r.name);
    j.at("count").get_to(r.count);
}

// Passes requests on to another service and counts the request objects that still exist. The count
// follows lifetime, not progress: a finished transfer still counts until its owner lets go of the
// object.
class CountingWebRequests final : public engine::WebRequests {
public:
    explicit CountingWebRequests(std::shared_ptr<engine::WebRequests> inner)
        : inner_(std::move(inner)) {}
    std::unique_ptr<engine::WebRequest> StartGet(const std::string& url) override {
        return std::make_unique<Counted>(inner_->StartGet(url), live_);
    }
    int Live() const { return *live_; }

private:
    // Adds one to the count when built and takes one off when destroyed; everything else goes
    // straight to the wrapped request.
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
        // Shared with the service rather than referenced, so a request that outlives the service
        // can still count itself down.
        std::shared_ptr<int> live_;
    };
    std::shared_ptr<engine::WebRequests> inner_;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

// Each test gets its own server, counted service and world. The world already exists when the
// constructor body installs the service, because its member initializer runs first.
class DownloadsNet : public ::testing::Test {
protected:
    DownloadsNet() {
        platform::CurlWebRequests::Options options;
        // The low cap lets a test exceed the body limit without moving much data.
        options.maxBodyBytes = 1024;
        web = std::make_shared<CountingWebRequests>(
            std::make_shared<platform::CurlWebRequests>(options));
        // The test keeps its own pointer to the same object, so Live() can still be asked after
        // the global slot has been cleared.
        engine::WebRequests::Set(web);
    }
    ~DownloadsNet() override {
        world.reset();  // ends the routines first
        engine::WebRequests::Set(nullptr);
    }

    // Transfers need real time to move.
    bool StepUntil(const std::function<bool()>& done) { return world->AwaitBackground(done); }

    // Members are destroyed in reverse order, so the server goes last, after the world and the
    // service that talk to it.
    Server server;
    std::shared_ptr<CountingWebRequests> web;
    std::unique_ptr<HeadlessWorld> world = std::make_unique<HeadlessWorld>();
};

}  // namespace

TEST(Downloads, HideUrlKeepsTheLastThreeParts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"picture.png", ""},
        {"pages/picture.png", ""},
        {"a/b/c", "a/b/c"},
        {"https://cdn.example.com/pages/2024/picture.png", "pages/2024/picture.png"},
        {"https://cdn.example.com/", "/cdn.example.com/"},
        {"a//b/", "/b/"},
    };
    for (const auto& [url, hidden] : cases) EXPECT_EQ(Downloads::HideUrl(url), hidden) << url;
}

// One good picture, two HTTP errors and a body that is no picture are loaded side by side. Each
// has its own recorder, since the order in which the answers arrive is not fixed.
TEST_F(DownloadsNet, LoadTextureReportsOnceForEachAnswer) {
    Reports<engine::Sprite> picture, missing, broken, notPicture;
    std::vector<float> progress;
    engine::Connection progressing =
        Downloads::OnProcessChanged().AddListener([&](float p) { progress.push_back(p); });
    Downloads::DOLoadTexture(picture.Callback(), server.Url("/picture.bin"));
    Downloads::DOLoadTexture(missing.Callback(), server.Url("/missing"));
    Downloads::DOLoadTexture(broken.Callback(), server.Url("/broken"));
    Downloads::DOLoadTexture(notPicture.Callback(), server.Url("/record.json"));
    // Waits for the sum of all reports. A load that answered twice could reach 4 too early, which
    // the separate size checks below would then catch.
    EXPECT_TRUE(StepUntil([&] {
        return picture.calls.size() + missing.calls.size() + broken.calls.size() +
                   notPicture.calls.size() ==
               4;
    }));
    // Ten more frames give a late second report the chance to arrive before the counts are read.
    world->Step(10);
    // The listener writes into a local vector, so it is taken off the event before the vector goes
    // away.
    progressing.Disconnect();

    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_EQ(picture.calls[0].second, FileStatus::Success);
    ASSERT_TRUE(picture.calls[0].first);
    // Kept in the data folder, as the picture of a sprite over all of it.
    const engine::Sprite& kept = *picture.calls[0].first;
    EXPECT_TRUE(kept.inDataFolder);
    EXPECT_EQ(kept.rect, (engine::Rect{0, 0, 8, 4}));
    EXPECT_EQ(fs::path(kept.path).parent_path(), "downloads");
    // The stored file must hold exactly the bytes that the server sent.
    EXPECT_EQ(HeadlessWorld::OnDisk(engine::DataFolder() / kept.path), Server::PictureBody(8, 4));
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
    // The event is shared by the four loads and their values may interleave, so the range is
    // checked and not the order.
    for (float p : progress) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
    // Zero here means that the failed loads gave up their requests as well as the successful one.
    EXPECT_EQ(web->Live(), 0);
}

TEST_F(DownloadsNet, LoadSpriteCoversTheWholeTexture) {
    std::vector<std::optional<engine::Sprite>> sprite, flat, missing;
    // DOLoadSprite reports a sprite without a status, so Reports does not fit. This makes a
    // callback that appends to the given vector, which it holds by reference.
    auto into = [](auto& v) { return [&v](std::optional<engine::Sprite> s) { v.push_back(s); }; };
    Downloads::DOLoadSprite(server.Url("/picture.bin"), into(sprite));
    Downloads::DOLoadSprite(server.Url("/flat-picture.bin"), into(flat));
    Downloads::DOLoadSprite(server.Url("/missing"), into(missing));
    EXPECT_TRUE(StepUntil([&] { return sprite.size() + flat.size() + missing.size() == 3; }));
    world->Step(10);

    ASSERT_EQ(sprite.size(), 1u);
    ASSERT_TRUE(sprite[0]);
    // The 8 by 4 picture becomes one sprite over its full area, with the pivot at (0, 0).
    EXPECT_EQ(sprite[0]->rect, (engine::Rect{0, 0, 8, 4}));
    EXPECT_EQ(sprite[0]->pivot, engine::Vec2(0, 0));
    ASSERT_EQ(flat.size(), 1u);
    // A texture without pixels arrives as a file but makes no sprite: the callback still runs
    // once, with nothing in it, and the reason goes to the log.
    EXPECT_FALSE(flat[0]);
    EXPECT_EQ(
        world->logs().Containing("DoLoadSprite: the texture has no pixels", LogLevel::Error).size(),
        1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0]);
}

// The limit applies to time without progress, not to the whole download. The test stands still for
// 4 s, lets some data through, and then measures the wait until the timeout.
TEST_F(DownloadsNet, LoadTextureTimesOutAfterFiveSecondsWithoutProgress) {
    Reports<engine::Sprite> r;
    std::vector<float> progress;
    engine::Connection progressing =
        Downloads::OnProcessChanged().AddListener([&](float p) { progress.push_back(p); });
    const std::string url = server.Url("/stalled");
    Downloads::DOLoadTexture(r.Callback(), url);
    // The small margin absorbs float rounding in the reported progress, and the empty check guards
    // back() before the first report.
    auto seen = [&](float p) { return !progress.empty() && progress.back() >= p - 1e-6f; };
    ASSERT_TRUE(StepUntil([&] { return seen(0.1f); }));

    // 4 s of standing still, then a little progress: the count starts again.
    for (int i = 0; i < 16; ++i) world->engine().Step(0.25f);
    EXPECT_TRUE(r.calls.empty());
    // Lets the server send a further part, which moves the progress from 0.1 to 0.2 and restarts
    // the count.
    server.ReleaseStalledPart();
    ASSERT_TRUE(StepUntil([&] { return seen(0.2f); }));

    int frames = 0;
    // The cap of 40 frames ends the loop even if the timeout never comes.
    while (r.calls.empty() && frames < 40) {
        world->engine().Step(0.25f);
        ++frames;
    }
    progressing.Disconnect();
    // 5 s in steps of 0.25 s are 20 frames. Had the earlier 4 s still counted, the report would
    // have come after about 4 frames; the upper bound of 24 leaves a little slack.
    EXPECT_GE(frames, 20) << "5 s after the last progress, not earlier";
    EXPECT_LE(frames, 24);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_FALSE(r.calls[0].first);
    EXPECT_EQ(r.calls[0].second, FileStatus::TimeOut);
    const auto lines = world->logs().Containing("[FileHelper] DOLoadTexture: ", LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[FileHelper] DOLoadTexture: " + url + " TimeOut");
    EXPECT_EQ(web->Live(), 0) << "the request was released";
    // Thirty more frames show that a load that timed out does not report a second time.
    world->Step(30);
    EXPECT_EQ(r.calls.size(), 1u);
}

// Fail stands for answers that gave no usable body, Exception for a body that arrived but could
// not be turned into a PageRecord.
TEST_F(DownloadsNet, DownloadJsonReportsOnceForEachAnswer) {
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
    // The eight cases run as 0 to 3 and 4 to 7; std::min keeps the last batch in range if the list
    // stops being a multiple of four. The recorders were all made beforehand because each callback
    // points at its own element, which must not move.
    for (std::size_t first = 0; first < cases.size(); first += 4) {
        const std::size_t end = std::min(first + 4, cases.size());
        for (std::size_t i = first; i < end; ++i)
            Downloads::DODownloadJson<PageRecord>(reports[i].Callback(), server.Url(cases[i].path));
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
        // A record comes with Success and with no other status.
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

TEST_F(DownloadsNet, WithoutAServiceDownloadsFailAtOnce) {
    // Takes away the service that the fixture has just installed.
    engine::WebRequests::Set(nullptr);
    Reports<engine::Sprite> texture;
    Reports<PageRecord> json;
    Downloads::DOLoadTexture(texture.Callback(), server.Url("/picture.bin"));
    Downloads::DODownloadJson<PageRecord>(json.Callback(), server.Url("/record.json"));
    // No transfer is involved, so a few plain frames are enough and nothing has to wait for real
    // time.
    world->Step(3);
    ASSERT_EQ(texture.calls.size(), 1u);
    EXPECT_EQ(texture.calls[0].second, FileStatus::Fail);
    ASSERT_EQ(json.calls.size(), 1u);
    EXPECT_EQ(json.calls[0].second, FileStatus::Fail);
    // Two loads fail, yet exactly one such line is expected in the log.
    EXPECT_EQ(
        world->logs().Containing("no web request service is installed", LogLevel::Error).size(),
        1u);
}

// Destroys the object that runs the downloads while three of them are under way. The requests must
// go with it, and their callbacks must stay silent for good.
TEST_F(DownloadsNet, DestroyingTheComponentMidDownloadAbortsWithoutAReport) {
    Reports<engine::Sprite> texture;
    Reports<PageRecord> json;
    std::vector<std::optional<engine::Sprite>> sprite;
    std::vector<float> progress;
    engine::Connection progressing =
        Downloads::OnProcessChanged().AddListener([&](float p) { progress.push_back(p); });
    Downloads::DOLoadTexture(texture.Callback(), server.Url("/stalled"));
    Downloads::DODownloadJson<PageRecord>(json.Callback(), server.Url("/stalled"));
    Downloads::DOLoadSprite(server.Url("/stalled"),
                            [&](std::optional<engine::Sprite> s) { sprite.push_back(s); });
    // Progress above zero proves that data was already flowing, so the loads are cut off in the
    // middle and not before they began.
    ASSERT_TRUE(StepUntil([&] { return !progress.empty() && progress.back() > 0; }));
    EXPECT_EQ(web->Live(), 3);

    engine::Destroy(&Downloads::Existing()->gameObject());
    // Destroy is carried out by the frame that follows, so the live count is read after this step.
    world->Step();
    progressing.Disconnect();
    EXPECT_EQ(web->Live(), 0);
    // Lets the server send on, then runs 30 frames, so that anything still holding on to an
    // aborted load would have the chance to report.
    for (int i = 0; i < 9; ++i) server.ReleaseStalledPart();
    world->Step(30);
    EXPECT_TRUE(texture.calls.empty());
    EXPECT_TRUE(json.calls.empty());
    EXPECT_TRUE(sprite.empty());

    // A fresh component serves the next load.
    Downloads::DODownloadJson<PageRecord>(json.Callback(), server.Url("/record.json"));
    // The recorder is the one from the aborted load. It was just seen to be empty, so calls[0] can
    // only be the new answer.
    EXPECT_TRUE(StepUntil([&] { return !json.calls.empty(); }));
    EXPECT_EQ(json.calls[0].second, FileStatus::Success);
}
