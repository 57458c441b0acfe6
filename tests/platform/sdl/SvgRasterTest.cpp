/*
 * Covers two steps of turning SVG text into pictures: reading the document's size from its root
 * tag, and the order in which ArtWorker finishes queued jobs. The second test queues its requests,
 * waits until the worker is idle, and only then judges the order from the finished list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/ArtWorker.h"
#include "platform/sdl/SvgRaster.h"

namespace {

using engine::Vec2;

TEST(SvgRaster, DocumentSizeIsReadFromTheRootElementOrLeftToTheRasteriser) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // Plain numbers and px count as pixels, and a viewBox stands in when neither width nor height
    // is given. Sizes in mm or percent give no size, the latter even beside a viewBox. The width
    // of a child element, or the tail of stroke-width, must not pass for the root's width.
    const std::vector<Case> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">)", Vec2(96, 48)},
        {R"(<?xml version="1.0"?><svg width='30px' height='20px'>)", Vec2(30, 20)},
        {R"(<svg viewBox="0 0 120 80"><rect width="5" height="5"/>)", Vec2(120, 80)},
        {R"(<svg viewBox="0,0,12.5,8.9">)", Vec2(12, 8)},  // whole pixels, as rasterised
        {R"(<svg stroke-width="3" width="64" height="32">)", Vec2(64, 32)},
        {R"(<svg width="10mm" height="10mm">)", std::nullopt},
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svg width="40">)", std::nullopt},
        {R"(<svg><rect width="5" height="5"/></svg>)", std::nullopt},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg width="40" height="20")", std::nullopt},  // cut off
        {"not a picture", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SvgDocumentSize(c.svg), c.size) << c.svg;
}

// Art a kept picture waits for goes before art merely prepared: only the job in hand
// finishes ahead of it. A queued job asked again urgently moves up, keeping its width.
TEST(ArtWorker, UrgentArtGoesBeforePreparedArt) {
    auto strip = std::make_shared<const std::string>(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="2">)"
        R"(<rect width="20" height="2" fill="#c33"/></svg>)");
    platform::ArtWorker worker;
    worker.Request({0, strip, 2048});  // long enough to be in hand while the rest queue
    for (std::uint64_t key = 1; key <= 6; ++key) worker.Request({key, strip, 64});
    worker.Request({4, strip, 96});
    worker.Request({9, strip, 32, true});
    worker.Request({4, strip, 32, true});
    worker.WaitUntilIdle();
    std::vector<platform::ArtWorker::Finished> done = worker.TakeFinished();
    std::vector<std::uint64_t> order;
    for (const auto& f : done) order.push_back(f.key);
    // Ten requests but eight keys, 0 to 6 and 9: key 4 is asked for three times and finished once.
    EXPECT_EQ(order.size(), 8u);
    auto at = [&](std::uint64_t key) {
        return std::find(order.begin(), order.end(), key) - order.begin();
    };
    EXPECT_LE(at(9), 1) << "behind the job in hand at most";
    EXPECT_EQ(at(4), at(9) + 1);
    // Asked at 64, 96 and then 32, key 4 comes out at 96; the urgent request moves it up without
    // shrinking it.
    EXPECT_EQ(done[static_cast<std::size_t>(at(4))].width, 96);
    EXPECT_LT(at(1), at(2));
    EXPECT_LT(at(5), at(6)) << "prepared art keeps its order";
}

}  // namespace
