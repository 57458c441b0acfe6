/*
 * Checks the parts of drawing that need no pixels: the order in which a DrawList is replayed, the
 * geometry it refuses, and the size rules of SizeBucket and Letterbox. For the replay, Execute()
 * turns the list into calls on a recording device, which notes each drawing and clip call as a
 * line of text, and the test compares all the lines as one sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SizeBucket.h"

namespace {

using namespace engine;

// Writes down what the device was asked to do, in order.
class RecordingDevice : public RenderDevice {
public:
    std::vector<std::string> calls;

    TextureHandle LoadTexture(std::string_view) override { return {}; }
    Vec2 TextureSize(TextureHandle) const override { return {}; }
    TextureHandle RenderText(std::string_view, const TextStyle&) override { return {}; }
    void SetTextLanguage(std::string_view) override {}
    Vec2 ViewportSize() const override { return {}; }
    void Clear(Color) override {}
    void DrawQuad(const QuadCommand& q) override {
        calls.push_back("quad " + std::to_string(int(q.dest.x)));
    }
    // The counts and the first vertex's x tell which slice of the list's vertices was handed over.
    // There has to be at least one vertex to read.
    void DrawGeometry(TextureHandle, std::span<const Vertex> v, std::span<const int> i) override {
        calls.push_back("geometry " + std::to_string(v.size()) + "/" + std::to_string(i.size()) +
                        " first x " + std::to_string(int(v[0].position.x)));
    }
    void SetClip(std::optional<RectInt> r) override {
        calls.push_back(r ? "clip " + std::to_string(r->w) : "noclip");
    }
    void Present() override {}
    PixelBuffer ReadPixels() override { return {}; }
    const RenderStats& Stats() const override { return stats_; }

private:
    RenderStats stats_;
};

TEST(DrawList, DeviceExecutesCommandsInOrderWithTheClipLiftedAround) {
    DrawList list;
    // The meshes start at x 1 and x 7, so a replay that gave the second one the start of the
    // shared pool would report first x 1.
    std::vector<Vertex> a{{{1, 0}}, {{2, 0}}, {{3, 0}}}, b{{{7, 0}}, {{8, 0}}, {{9, 0}}, {{9, 9}}};
    std::vector<int> ia{0, 1, 2}, ib{0, 1, 2, 0, 2, 3};
    list.AddQuad({.dest = {5, 0, 1, 1}});
    list.SetClip({0, 0, 40, 40});
    ASSERT_TRUE(list.AddGeometry({}, a, ia));
    list.ClearClip();
    ASSERT_TRUE(
        list.AddGeometry({}, b, ib));  // the second pool range must start at its own vertices
    list.AddQuad({.dest = {6, 0, 1, 1}});

    RecordingDevice device;
    device.Execute(list);
    // Six commands give eight calls: the noclip at each end comes from Execute() itself, so a clip
    // left by earlier drawing cannot reach in and none is left behind.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"noclip", "quad 5", "clip 40", "geometry 3/3 first x 1",
                                        "noclip", "geometry 4/6 first x 7", "quad 6", "noclip"}));

    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

TEST(DrawList, MalformedGeometryIsRefusedWithALogLine) {
    LogCapture log;
    DrawList list;
    std::vector<Vertex> v(3);
    // One list is short of a full triangle, one points at vertex 3 where only 0 to 2 exist, and
    // one is negative. Each is refused whole, so nothing is added to the list.
    for (std::vector<int> bad : {std::vector<int>{0, 1}, {0, 1, 3}, {0, -1, 2}})
        EXPECT_FALSE(list.AddGeometry({}, v, bad));
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(log.Containing("DrawList: refused geometry", LogLevel::Error).size(), 3u);
}

TEST(SizeBucket, RoundsUpToAQuarterOctaveStep) {
    // Each doubling is split into four steps and a size goes up to the next one. From 128 to 256
    // the step is 32, so 200 gives 224; from 1024 to 2048 it is 256, so 1025 gives 1280. A size
    // already on a step stays, and the smallest result is 16, for negative sizes too.
    const std::vector<std::pair<int, int>> cases = {
        {-5, 16}, {1, 16},    {16, 16},   {17, 20},     {32, 32},
        {33, 40}, {200, 224}, {224, 224}, {1000, 1024}, {1025, 1280}};
    for (auto [in, out] : cases) EXPECT_EQ(SizeBucket(in), out) << "pixels " << in;
}

TEST(Letterbox, KeepsTheShapeAndCentresIt) {
    struct Case {
        int w, h;
        RectInt expected;
    };
    // At 1080x960 the height limits: 960 * 9 / 16 = 540 wide, and the 540 spare columns leave 270
    // on each side. At 540x1200 the width limits, and 240 spare rows put 120 above. A single pixel
    // still gets a picture, while a zero side gives an empty rectangle.
    const std::vector<Case> cases = {{540, 960, {0, 0, 540, 960}},
                                     {1080, 960, {270, 0, 540, 960}},
                                     {540, 1200, {0, 120, 540, 960}},
                                     {1, 1, {0, 0, 1, 1}},
                                     {0, 960, {}}};
    for (const auto& c : cases) {
        RectInt r = Letterbox(c.w, c.h, 9, 16);
        EXPECT_EQ(r, c.expected) << c.w << "x" << c.h << " gave " << r.x << "," << r.y << " " << r.w
                                 << "x" << r.h;
    }
}

}  // namespace
