/*
 * Loads built-in resources by name and checks the value and status that each load reports for
 * text, bytes, sound clips, absent names and a type that cannot be loaded. Names are looked up
 * below the asset root, so each test points the root at its data folder first. The answers come in
 * a later frame, so the world is stepped until the recorders fill.
 */
#include "game/util/FileExtend.h"

#include <gtest/gtest.h>

#include "engine/io/AssetPaths.h"
#include "game/util/LoadReports.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::LogLevel;

TEST(FileExtend, LoadResFindsBuiltInResourcesByName) {
    HeadlessWorld w;
    engine::SetAssetRoot(HeadlessWorld::SourcePath("tests/data/net"));
    Reports<FileExtend::TextAsset> text, missing, climbing;
    Reports<FileExtend::Bytes> bytes, json;
    Reports<int> other;
    FileExtend::DOLoadRes<FileExtend::TextAsset>(text.Callback(), "greeting");
    FileExtend::DOLoadRes<FileExtend::TextAsset>(missing.Callback(), "no-such-thing");
    // The path leaves the root and comes back to the same folder. It is refused all the same, with
    // one log line, and reported as NotFound like an absent name.
    FileExtend::DOLoadRes<FileExtend::TextAsset>(climbing.Callback(), "../net/Resources/greeting");
    // The name may carry its extension, as here, or leave it out, as in the next load.
    FileExtend::DOLoadRes<FileExtend::Bytes>(bytes.Callback(), "greeting.txt");
    FileExtend::DOLoadRes<FileExtend::Bytes>(json.Callback(), "tracks/tempo");
    // The name exists, but int is no type a resource can be loaded as, so the status is Fail and
    // not NotFound.
    FileExtend::DOLoadRes<int>(other.Callback(), "greeting");
    EXPECT_TRUE(text.calls.empty()) << "reported from a later frame";

    // Waits for the three loads that find something; the other three get the frames after it to
    // report.
    ASSERT_TRUE(w.AwaitBackground(
        [&] { return !text.calls.empty() && !bytes.calls.empty() && !json.calls.empty(); }));
    w.Step(3);
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_EQ(text.calls[0].second, FileStatus::Success);
    EXPECT_EQ(text.calls[0].first->name, "greeting");
    EXPECT_EQ(text.calls[0].first->text, "Hello, page!\n");
    ASSERT_EQ(bytes.calls.size(), 1u);
    EXPECT_EQ(bytes.calls[0].second, FileStatus::Success);
    // "Hello, page!" has 12 characters and the line break makes 13, so the bytes come through
    // unchanged.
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
    // The optional holds a shared pointer, so both the optional and the pointer inside it must be
    // set before the clip is read.
    ASSERT_TRUE(tone.calls[0].first && *tone.calls[0].first);
    EXPECT_EQ((*tone.calls[0].first)->name(), "tone");
    EXPECT_GT((*tone.calls[0].first)->length(), 0.f);
    ASSERT_EQ(missing.calls.size(), 1u);
    EXPECT_FALSE(missing.calls[0].first);
    EXPECT_EQ(missing.calls[0].second, FileStatus::NotFound);
}
