/*
 * Cuts a polygon by clipping it against two large boxes that meet on the cut's line, then undoes
 * the cut wherever the line runs past the segment. Split maps the points to integers through
 * Frame, gets the pieces of each side from Intersect, and records with OnLine where each piece
 * touches the line. JoinedBeyondCut decides which opposite pieces belong together, and a
 * union-find over piece indices collects them into groups. Each group is merged and mapped back to
 * floats.
 */
#include "engine/geometry/PolygonSplitter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {
using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Integer space: the polygon's bounds span about this many units.
constexpr double kSpan = 1 << 22;
// Points this close (integer units) to the cut line lie on it.
constexpr double kOnLine = 2;
// Shared stretches of the line shorter than this join nothing.
constexpr double kMinJoin = 4;

// Uniform scale about the bounds' centre, so directions and angles survive the mapping. A polygon
// 1024 wide gets 4096 units per unit of length.
struct Frame {
    Vec2 centre;
    double scale = 1;
    IntPoint ToInt(Vec2 p) const {
        return {static_cast<cInt>(std::llround((p.x - centre.x) * scale)),
                static_cast<cInt>(std::llround((p.y - centre.y) * scale))};
    }
    Vec2 ToFloat(const IntPoint& p) const {
        return {static_cast<float>(double(p.X) / scale + centre.x),
                static_cast<float>(double(p.Y) / scale + centre.y)};
    }
};

// The cut's line in integer space: origin at the segment's start, unit direction.
struct CutLine {
    double ox, oy, dx, dy, length;
    double Along(const IntPoint& p) const {
        return (double(p.X) - ox) * dx + (double(p.Y) - oy) * dy;
    }
    // Signed distance from the line, positive on the left of the cut's direction with y up.
    double Across(const IntPoint& p) const {
        return (double(p.X) - ox) * -dy + (double(p.Y) - oy) * dx;
    }
};

struct Interval {
    double lo, hi;
};

// The stretches of `piece`'s outline that lie on the cut line.
std::vector<Interval> OnLine(const Path& piece, const CutLine& line) {
    std::vector<Interval> out;
    for (std::size_t i = 0, n = piece.size(); i < n; ++i) {
        const IntPoint &a = piece[i], &b = piece[(i + 1) % n];
        // Both ends must be near the line; an edge that merely crosses it has an end farther off
        // and is skipped.
        if (std::fabs(line.Across(a)) > kOnLine || std::fabs(line.Across(b)) > kOnLine) continue;
        double ta = line.Along(a), tb = line.Along(b);
        out.push_back({std::min(ta, tb), std::max(ta, tb)});
    }
    return out;
}

// True when two pieces on opposite sides touch along the line outside the segment.
bool JoinedBeyondCut(const std::vector<Interval>& a, const std::vector<Interval>& b,
                     double cutLength) {
    for (const Interval& x : a)
        for (const Interval& y : b) {
            double lo = std::max(x.lo, y.lo), hi = std::min(x.hi, y.hi);
            if (hi - lo < kMinJoin) continue;
            // Adds the overlap before 0 to the overlap after cutLength. For a cut of length 100,
            // the overlap [-10, 50] gives 10 + 0 and joins, while [10, 90] gives 0 and stays cut.
            double uncut =
                std::max(0.0, std::min(hi, 0.0) - lo) + std::max(0.0, hi - std::max(lo, cutLength));
            if (uncut >= kMinJoin) return true;
        }
    return false;
}

Paths Intersect(const Path& subject, const Path& box) {
    ClipperLib::Clipper c;
    c.AddPath(subject, ClipperLib::ptSubject, true);
    c.AddPath(box, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// Finds the group's representative, the index that is its own parent, and shortens the path on the
// way.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i)
        i = parent[static_cast<std::size_t>(i)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    return i;
}

}  // namespace

std::vector<Polygon> PolygonSplitter::Split(const Polygon& polygon, Vec2 from, Vec2 to) const {
    const Rect bounds = Bounds(polygon);
    const double extent = std::max(bounds.w, bounds.h);
    const Vec2 dir = to - from;
    const double len = std::hypot(double(dir.x), double(dir.y));
    // Written as !(len > 0) so that a NaN length is turned away along with zero.
    if (polygon.size() < 3 || extent <= 0 || !std::isfinite(extent) || !(len > 0) ||
        !std::isfinite(len))
        return {polygon};

    Frame frame{{bounds.x + bounds.w / 2, bounds.y + bounds.h / 2}, kSpan / extent};
    Path subject;
    subject.reserve(polygon.size());
    for (Vec2 p : polygon) subject.push_back(frame.ToInt(p));
    const IntPoint start = frame.ToInt(from);
    // The direction needs no scaling because the frame scales both axes alike; the length does.
    CutLine line{double(start.X), double(start.Y), dir.x / len, dir.y / len, len * frame.scale};

    // Two boxes sharing the cut line as one edge, far beyond the polygon (which lies
    // within kSpan of the centre) and the segment's start.
    const double reach = 4 * kSpan + std::hypot(line.ox, line.oy);
    auto at = [&](double along, double across) {
        return IntPoint{
            static_cast<cInt>(std::llround(line.ox + line.dx * along - line.dy * across)),
            static_cast<cInt>(std::llround(line.oy + line.dy * along + line.dx * across))};
    };
    // Both boxes reuse these same rounded points, so their common edge is identical and leaves
    // neither gap nor overlap.
    const IntPoint p0 = at(-reach, 0), p1 = at(reach, 0);
    Paths left = Intersect(subject, {p0, p1, at(reach, reach), at(-reach, reach)});
    Paths right = Intersect(subject, {p0, at(-reach, -reach), at(reach, -reach), p1});
    // Taken before the move empties left; it marks where the right-hand pieces begin in pieces.
    const std::size_t nLeft = left.size();
    Paths pieces = std::move(left);
    pieces.insert(pieces.end(), right.begin(), right.end());
    // The line does not divide the polygon, so the caller gets its own points back without integer
    // rounding.
    if (pieces.size() < 2) return {polygon};

    std::vector<std::vector<Interval>> onLine;
    onLine.reserve(pieces.size());
    for (const Path& piece : pieces) onLine.push_back(OnLine(piece, line));
    std::vector<int> parent(pieces.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Only opposite sides are compared; two pieces on one side can still share a group through a
    // common neighbour. In a U cut through one arm, the other arm's tip joins the base, leaving
    // two groups.
    for (std::size_t i = 0; i < nLeft; ++i)
        for (std::size_t j = nLeft; j < pieces.size(); ++j)
            if (JoinedBeyondCut(onLine[i], onLine[j], line.length))
                parent[static_cast<std::size_t>(Root(parent, int(i)))] = Root(parent, int(j));

    std::vector<Polygon> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (Root(parent, int(i)) != int(i)) continue;
        Paths group;
        for (std::size_t j = 0; j < pieces.size(); ++j)
            if (Root(parent, int(j)) == int(i)) group.push_back(pieces[j]);
        // The union dissolves the stretches of cut line between the group's pieces.
        if (group.size() > 1) {
            ClipperLib::Clipper c;
            c.AddPaths(group, ClipperLib::ptSubject, true);
            group.clear();
            c.Execute(ClipperLib::ctUnion, group, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
        for (const Path& path : group) {
            if (!ClipperLib::Orientation(path)) continue;  // a hole of a joined piece
            Polygon p;
            p.reserve(path.size());
            for (const IntPoint& q : path) p.push_back(frame.ToFloat(q));
            out.push_back(std::move(p));
        }
    }
    // Joining can bring everything back into one piece, as when the cut stops short inside the
    // polygon.
    if (out.size() < 2) return {polygon};
    return out;
}

}  // namespace engine
