/*
 * Records a fed session and plays it back into a second Input. The recorder listens to the events
 * as they are fed, and FrameStepped closes a frame with its length. Positions are stored in a
 * 540x960 reference space, so a 1080x1920 window halves them and a replay scales them to the
 * window it finds. That lets one recording be compared across window sizes.
 */
#include "engine/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputReplayer.h"

using namespace engine;
using Kind = RecordedEvent::Kind;

namespace {

// Everything one session feeds, frame by frame, in a 1080x1920 window.
void FeedSession(Input& in, InputRecorder& rec) {
    in.TouchDown(4, {540, 960});
    in.MouseMove({108, 192});
    rec.FrameStepped(0.016);
    // Nothing was fed since the last call, but the frame is still kept for its length; dropping it
    // would shift the timing of the replay.
    rec.FrameStepped(0.017);
    in.TouchMove(4, {1080, 0});
    in.TouchUp(4, {1080, 0});
    in.MouseDown(MouseButton::Right, {0, 1920});
    in.MouseUp(MouseButton::Right, {0, 1920});
    in.Wheel(2.5f);
    in.Modifiers({.ctrl = true, .alt = true});
    in.Modifiers({.ctrl = true, .alt = true});  // no change: nothing new to keep
    // Recorded as a key down of "Escape", so going back needs no event kind of its own.
    in.Back();
    in.Key("F9");
    // No touch 9 is down, and the event is kept all the same: the recorder stores what was fed,
    // not what Input makes of it.
    in.TouchCancel(9);
    rec.FrameStepped(0.05);
}

TEST(InputRecorder, KeepsEveryFedEventPerFrameInTheReferenceSpace) {
    Input in;
    in.viewportSize({1080, 1920});
    InputRecorder rec(in, 42, 3, 1);
    FeedSession(in, rec);
    const InputRecording& r = rec.recording();
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.level, 3);
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[1].events.size(), 0u);
    EXPECT_DOUBLE_EQ(r.frames[2].dt, 0.05);
    const std::vector<RecordedEvent> first = {{Kind::TouchDown, 4, {270, 480}},
                                              {Kind::MouseMove, 0, {54, 96}}};
    EXPECT_EQ(r.frames[0].events, first);
    // Events keep the order in which they were fed. The right button is stored as 1, ctrl with alt
    // as 5, and the repeated modifiers leave no second entry.
    const std::vector<RecordedEvent> last = {{Kind::TouchMove, 4, {540, 0}},
                                             {Kind::TouchUp, 4, {540, 0}},
                                             {Kind::MouseDown, 1, {0, 960}},
                                             {Kind::MouseUp, 1, {0, 960}},
                                             {Kind::Wheel, 0, {}, 2.5f},
                                             {Kind::Modifiers, 5},
                                             {Kind::KeyDown, 0, {}, 0, "Escape"},
                                             {Kind::KeyDown, 0, {}, 0, "F9"},
                                             {Kind::TouchCancel, 9}};
    EXPECT_EQ(r.frames[2].events, last);
}

TEST(InputRecorder, ReplayFeedsTheSameEventsInAnotherWindowSize) {
    Input original;
    original.viewportSize({1080, 1920});
    InputRecording recorded;
    {
        // The recorder lives only in this block, so the recording is copied out before it goes.
        InputRecorder rec(original, 7, 1, 0);
        FeedSession(original, rec);
        recorded = rec.recording();
    }
    // Through the text form, as a file would carry it.
    auto parsed = ParseRecording(WriteRecording(recorded));
    ASSERT_TRUE(parsed) << parsed.error();
    InputReplayer replayer(std::move(parsed.value()));

    Input small;
    // Half the reference size: the down stored at (270, 480) is fed as (135, 240) and doubled
    // again by the second recorder. Factors of two are exact in floating point, which allows the
    // strict comparison below.
    small.viewportSize({270, 480});
    InputRecorder again(small, 7, 1, 0);
    std::vector<double> dts;
    while (auto dt = replayer.FeedNextFrame(small)) {
        // Closes the frame with the events just fed, before the next round feeds more. NewFrame
        // then makes them visible to the queries on `small`.
        again.FrameStepped(*dt);
        dts.push_back(*dt);
        small.NewFrame();
    }
    EXPECT_TRUE(replayer.done());
    EXPECT_EQ(dts, (std::vector<double>{0.016, 0.017, 0.05}));
    EXPECT_EQ(again.recording(), recorded) << "the same events, the same reference positions";
    EXPECT_TRUE(small.backPressed()) << "the back key reaches the game";
    EXPECT_TRUE(small.keyPressed("F9"));
    EXPECT_FALSE(small.keyPressed("F10"));
    EXPECT_EQ(small.mousePosition().x, 0);
    // The mouse was at y 1920 of 1920, stored as 960, and so lands on the bottom edge of 480 here.
    EXPECT_EQ(small.mousePosition().y, 480);
}

TEST(InputRecorder, StopsListeningWhenGone) {
    Input in;
    { InputRecorder rec(in, 0, 0, 0); }
    // A connection left behind would call into a destroyed object here. Input itself keeps working
    // and counts the touch.
    in.TouchDown(1, {1, 1});  // must not reach the recorder that is gone
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 1);
}

}  // namespace
