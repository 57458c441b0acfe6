/*
 * Finds places for pictures on a page, using upright world rectangles given by their low corner
 * and size. PlaceNear is the full path: it measures the new picture and its neighbours with
 * WorldBounds, has FreeSpot search outwards for a clear place, and moves the picture there.
 * FreeSpot tests a candidate only after MoveInside has pushed its box onto the page. No state is
 * kept between calls, but AnimatedReach poses its animation repeatedly and then puts the pose
 * back.
 */
#include "game/gameplay/level/PageArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game::PageArea {
namespace {
// Boxes may overlap this part of the smaller one's area and still count as apart.
constexpr float kOverlapAllowed = 0.15f;
// The search steps a fifth of the box at a time, in rings around the wanted place.
constexpr float kStep = 0.2f;
// Thirty rings of a fifth reach six box sizes each way: 12 units to either side for a box 2 wide.
constexpr int kRings = 30;
constexpr float kBackdrop = 4;
constexpr int kPoseSamples = 24;  // poses looked at over an animation's loop

engine::UiRect Around(engine::Vec2 centre, engine::Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

float Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both lengths must be tested: boxes apart on both axes give two negative lengths, whose
    // product is positive. Boxes that only touch give 0.
    return w > 0 && h > 0 ? w * h : 0;
}

bool Clear(const engine::UiRect& box, const std::vector<engine::UiRect>& taken) {
    for (const engine::UiRect& t : taken) {
        // For a 2 by 2 box on a 10 by 10 one the smaller area is 4, so an overlap of up to 0.6
        // passes.
        const float smaller = std::min(box.width * box.height, t.width * t.height);
        if (Overlap(box, t) > kOverlapAllowed * smaller) return false;
    }
    return true;
}

}  // namespace

engine::UiRect WorldBounds(const engine::SpriteRenderer& picture) {
    const engine::UiRect local = picture.LocalBounds();
    const engine::Affine2D world = picture.transform().WorldMatrix();
    engine::Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    // All four corners count once the picture is turned: a unit square turned by 45 degrees sends
    // (0,0) and (1,1) to the same x, and those two alone would give a width of 0.
    for (engine::Vec2 c : {local.min(), local.max(), engine::Vec2{local.x + local.width, local.y},
                           engine::Vec2{local.x, local.y + local.height}}) {
        const engine::Vec2 p = world.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::UiRect AnimatedReach(engine::SkeletonAnimation& animation) {
    engine::SkeletonTrack& track = animation.track();
    const float was = track.trackTime;
    const float length = track.AnimationEnd();
    engine::Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    // Both ends are included, so 25 poses are measured, a twelfth of a second apart for a 2 second
    // animation.
    for (int k = 0; k <= kPoseSamples; ++k) {
        track.trackTime = length * static_cast<float>(k) / kPoseSamples;
        animation.Pose();
        for (const auto& r : animation.slotRenderers()) {
            if (!r || !r->enabled()) continue;
            const engine::UiRect b = WorldBounds(*r);
            lo = {std::min(lo.x, b.x), std::min(lo.y, b.y)};
            hi = {std::max(hi.x, b.x + b.width), std::max(hi.y, b.y + b.height)};
        }
    }
    track.trackTime = was;
    animation.Pose();
    // The bounds stay inverted when no enabled slot was met in the sampled poses.
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::Vec2 MoveInside(const engine::UiRect& page, const engine::UiRect& box) {
    auto along = [](float lo, float len, float pageLo, float pageLen) {
        // This case comes first because such a box cannot meet both edges. On a page from 0 to 10,
        // a box at 0 of length 12 moves by -1 to share the middle at 5; one at 8 of length 3 also
        // moves by -1, to end at 10.
        if (len >= pageLen) return pageLo + pageLen / 2 - (lo + len / 2);
        if (lo < pageLo) return pageLo - lo;
        if (lo + len > pageLo + pageLen) return pageLo + pageLen - (lo + len);
        return 0.f;
    };
    return {along(box.x, box.width, page.x, page.width),
            along(box.y, box.height, page.y, page.height)};
}

engine::UiRect Inset(const engine::UiRect& page, float margin) {
    // The cap keeps the size from going negative: width 4 with margin 3 loses 2 on each side and
    // ends at 0.
    const float x = std::min(margin, page.width / 2), y = std::min(margin, page.height / 2);
    return {page.x + x, page.y + y, page.width - 2 * x, page.height - 2 * y};
}

float ReachInside(const engine::UiRect& page, engine::Vec2 from, engine::Vec2 direction) {
    auto along = [](float at, float d, float lo, float hi) {
        if (d > 0) return std::max(0.f, (hi - at) / d);
        if (d < 0) return std::max(0.f, (lo - at) / d);
        // An axis without movement sets no limit, so the other one decides the minimum.
        return INFINITY;
    };
    return std::min(along(from.x, direction.x, page.x, page.x + page.width),
                    along(from.y, direction.y, page.y, page.y + page.height));
}

engine::Vec2 FreeSpot(const engine::UiRect& page, engine::Vec2 wanted, engine::Vec2 size,
                      const std::vector<engine::UiRect>& taken) {
    auto onPage = [&](engine::Vec2 c) { return c + MoveInside(page, Around(c, size)); };
    const engine::Vec2 first = onPage(wanted);
    if (Clear(Around(first, size), taken)) return first;
    const engine::Vec2 step = size * kStep;
    for (int ring = 1; ring <= kRings; ++ring) {
        // The places on this ring, nearest to the wanted one first.
        engine::Vec2 best = first;
        float bestDistance = INFINITY;
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Only the rim of the square is tried, since its inside belongs to earlier rings.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                const engine::Vec2 c = wanted + engine::Vec2{step.x * i, step.y * j};
                // The candidate point itself must be on the page, while the overlap test uses the
                // box as pushed inside.
                if (!page.Contains(c) || !Clear(Around(onPage(c), size), taken)) continue;
                const float d = std::hypot(c.x - wanted.x, c.y - wanted.y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = onPage(c);
                }
            }
        // Distances are compared within one ring, and the first ring with a clear place ends the
        // search.
        if (bestDistance < INFINITY) return best;
    }
    return first;
}

void PlaceNear(const engine::SpriteRenderer& page, engine::SpriteRenderer& picture,
               engine::Vec2 wanted) {
    engine::Transform& t = picture.transform();
    const engine::Vec3 was = t.position();
    t.position({wanted.x, wanted.y, was.z});
    // Measured after the move, so the box is the one the picture has at the wanted place.
    const engine::UiRect box = WorldBounds(picture);
    // The picture's middle may sit off its object's place.
    const engine::Vec2 offCentre = box.center() - wanted;
    std::vector<engine::UiRect> taken;
    engine::Transform& holder = page.transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        engine::Transform& other = holder.GetChild(i);
        // Counting the picture itself would block the very spot it stands on.
        if (&other == &t || !other.gameObject().activeSelf()) continue;
        const auto* r = other.gameObject().GetComponent<engine::SpriteRenderer>();
        if (!r) continue;
        // A picture much bigger than the new one (the paper, a card) is lain on, not beside.
        const engine::UiRect b = WorldBounds(*r);
        // A 2 by 2 picture has area 4, so neighbours of area up to 16 are obstacles and larger
        // ones are ignored.
        if (b.width * b.height <= kBackdrop * box.width * box.height) taken.push_back(b);
    }
    // The spot found is for the box's middle. If that lies 1 right of the object's place, a spot
    // at x = 5 puts the object at 4.
    const engine::Vec2 at =
        FreeSpot(WorldBounds(page), box.center(), box.size(), taken) - offCentre;
    t.position({at.x, at.y, was.z});
}

}  // namespace game::PageArea
