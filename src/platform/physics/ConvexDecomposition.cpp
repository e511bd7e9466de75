// Outline cleaning, ear clipping and convex merging, with Box2D's own acceptance rules.
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace lb {
namespace {

// Turns an outline in metres into convex pieces through a fixed chain of steps that starts in
// DecomposeOutline. Clean removes close and flat points, the winding is made counter-clockwise,
// and an outline that is small and convex goes on whole, while others pass through Triangulate and
// MergeConvex. Those steps work in double on lists of indices into one point array, so the array
// must not change once the lists exist. SafeConvexPolygon is the last gate and works in float like
// Box2D; a piece it returns empty is counted as a sliver.
struct P {
    double x, y;
};

double Cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
P Sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
double Len(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
double Dist2(Vec2 a, Vec2 b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}
P ToP(Vec2 v) {
    return {v.x, v.y};
}

/// Cross product of the two edges at `cur`, and whether the vertex adds nothing to the outline: it lies on
/// the line through its neighbours (straight on, or a spike that turns back).
bool IsFlat(Vec2 prev, Vec2 cur, Vec2 next) {
    const P e1 = Sub(ToP(cur), ToP(prev)), e2 = Sub(ToP(next), ToP(cur));
    const double c = Cross(e1, e2);
    const double l1 = Len(e1), l2 = Len(e2);
    // The cross product is l1 * l2 times the sine of the turn, so this limit is on the angle
    // whatever the edge lengths. A zero-length edge passes too, since both sides are then 0.
    if (std::fabs(c) <= 1e-6 * l1 * l2) return true;
    // Nearly straight on: drop it when it sits within a tenth of the weld distance of the chord.
    const double dot = e1.x * e2.x + e1.y * e2.y;
    // The cross product is twice the area of the triangle, so divided by the chord it is the
    // height of `cur` above it. For (0,0), (1,0.0002), (2,0) that is 0.0004 / 2 = 0.0002 m, under
    // the limit of 0.00025 m, and the vertex goes. The test on `dot` keeps sharp turns out of this
    // rule.
    const double chord = Len(Sub(ToP(next), ToP(prev)));
    return dot > 0 && chord > 0 && std::fabs(c) / chord < 0.1 * kWeldDistance;
}

/// Merges neighbours closer than the weld distance and drops flat vertices until neither is left.
std::vector<Vec2> Clean(std::span<const Vec2> outline, int& merged, int& dropped) {
    std::vector<Vec2> pts(outline.begin(), outline.end());
    const double w2 = double(kWeldDistance) * kWeldDistance;
    // Dropping a spike can bring its two neighbours within the weld distance, and a weld can
    // flatten a corner, so both passes repeat until one round changes nothing. Each change removes
    // a point, which ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<Vec2> out;
        out.reserve(pts.size());
        for (Vec2 p : pts) {
            // Compared with the last point kept, not the last one read, so a run of close points
            // shrinks towards its first.
            if (!out.empty() && Dist2(p, out.back()) < w2) {
                ++merged;
                changed = true;
                continue;
            }
            out.push_back(p);
        }
        // The outline is closed, so its end is welded to its start as well; a first point repeated
        // at the end goes here.
        while (out.size() > 1 && Dist2(out.back(), out.front()) < w2) {
            out.pop_back();
            ++merged;
            changed = true;
        }
        pts.swap(out);
        if (pts.size() < 3) break;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3;) {
            const std::size_t n = pts.size();
            if (IsFlat(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + std::ptrdiff_t(i));
                ++dropped;
                changed = true;
                if (i > 0) --i;  // the previous vertex may have become flat
            } else {
                ++i;
            }
        }
    }
    return pts;
}

// Holds for a counter-clockwise triangle only, where inside means left of all three edges.
// Triangulate makes sure of that by skipping corners that do not turn left.
bool InTriangle(P p, P a, P b, P c) {
    // Inclusive: a point on an edge blocks the ear too.
    return Cross(Sub(b, a), Sub(p, a)) >= 0 && Cross(Sub(c, b), Sub(p, b)) >= 0 &&
           Cross(Sub(a, c), Sub(p, c)) >= 0;
}

/// Ear clipping of a counter-clockwise outline. `forced` counts the steps that found no clean ear (the
/// outline crosses itself or is numerically stuck).
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& pts, int& forced) {
    // The vertices still to be cut, as indices into `pts`. Each round of the main loop removes
    // exactly one, by a clean ear or a forced cut, so it ends at three.
    std::vector<int> v(pts.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = int(i);
    std::vector<std::vector<int>> tris;
    auto at = [&](int i) { return ToP(pts[std::size_t(i)]); };
    std::size_t start = 0;
    while (v.size() > 3) {
        const std::size_t m = v.size();
        bool clipped = false;
        for (std::size_t step = 0; step < m && !clipped; ++step) {
            const std::size_t k = (start + step) % m;
            const int i0 = v[(k + m - 1) % m], i1 = v[k], i2 = v[(k + 1) % m];
            const P a = at(i0), b = at(i1), c = at(i2);
            // A corner that turns right or runs straight is no ear of a counter-clockwise outline.
            if (Cross(Sub(b, a), Sub(c, b)) <= 0) continue;
            bool blocked = false;
            for (int j : v) {
                if (j == i0 || j == i1 || j == i2) continue;
                const P p = at(j);
                // An outline may touch itself, with two vertices at the same place. InTriangle
                // counts the border as inside, so without this exception such a twin would block
                // the ear.
                if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y))
                    continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({i0, i1, i2});
            v.erase(v.begin() + std::ptrdiff_t(k));
            // Resume at the vertex before the cut, as its corner has just changed.
            start = k == 0 ? 0 : k - 1;
            clipped = true;
        }
        if (clipped) continue;
        // No corner was free, so the one with the largest left-turn cross product is cut
        // regardless of what lies inside it. If even that one does not turn left, the vertex goes
        // without leaving a triangle.
        ++forced;
        std::size_t best = 0;
        double bestCross = -1e300;
        for (std::size_t k = 0; k < m; ++k) {
            const double c = Cross(Sub(at(v[k]), at(v[(k + m - 1) % m])), Sub(at(v[(k + 1) % m]), at(v[k])));
            if (c > bestCross) {
                bestCross = c;
                best = k;
            }
        }
        if (bestCross > 0) tris.push_back({v[(best + m - 1) % m], v[best], v[(best + 1) % m]});
        v.erase(v.begin() + std::ptrdiff_t(best));
        start = best == 0 ? 0 : best - 1;
    }
    // The last three get the same test, so that a flat or clockwise remainder adds no triangle.
    if (v.size() == 3 && Cross(Sub(at(v[1]), at(v[0])), Sub(at(v[2]), at(v[1]))) > 0) tris.push_back(v);
    return tris;
}

bool IsConvex(const std::vector<Vec2>& pts, const std::vector<int>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        const P a = ToP(pts[std::size_t(poly[(k + n - 1) % n])]), b = ToP(pts[std::size_t(poly[k])]),
                c = ToP(pts[std::size_t(poly[(k + 1) % n])]);
        const P e1 = Sub(b, a), e2 = Sub(c, b);
        // The small relative tolerance lets straight corners pass despite rounding. The gift
        // wrapping in SafeConvexPolygon leaves such points out later.
        if (Cross(e1, e2) < -1e-9 * Len(e1) * Len(e2)) return false;
    }
    return true;
}

/// Joins `p` (which has the edge a->b) and `q` (which has b->a) along that edge.
std::vector<int> Join(const std::vector<int>& p, const std::vector<int>& q, int a, int b) {
    std::vector<int> out;
    // The two searches have no bound: `b` must be in `p` and `a` in `q`, which holds for edges
    // found through the map in MergeConvex. Example: p = {0,1,2} and q = {0,2,3} share 2->0, so a
    // = 2 and b = 0; `p` gives 0, 1, 2 and `q` adds only 3.
    std::size_t pb = 0, qa = 0;
    while (p[pb] != b) ++pb;
    while (q[qa] != a) ++qa;
    for (std::size_t k = 0; k < p.size(); ++k) out.push_back(p[(pb + k) % p.size()]);  // b ... a
    for (std::size_t k = 1; k + 1 < q.size(); ++k) out.push_back(q[(qa + k) % q.size()]);
    return out;
}

/// Hertel-Mehlhorn: drop diagonals while the two sides together stay convex and small enough.
std::vector<std::vector<int>> MergeConvex(const std::vector<Vec2>& pts, std::vector<std::vector<int>> polys) {
    // Merged polygons are marked dead rather than erased, so the indices stored in the edge map
    // stay right.
    std::vector<bool> alive(polys.size(), true);
    for (bool mergedAny = true; mergedAny;) {
        mergedAny = false;
        // Maps each directed edge to its polygon. Neighbours with the same winding run along their
        // shared edge in opposite directions, so looking up b->a finds the other side, and an edge
        // of the outline normally finds none. It is rebuilt after each merge because the edges
        // then have new owners.
        std::map<std::pair<int, int>, std::size_t> edges;
        for (std::size_t i = 0; i < polys.size(); ++i) {
            if (!alive[i]) continue;
            const auto& p = polys[i];
            for (std::size_t k = 0; k < p.size(); ++k) edges[{p[k], p[(k + 1) % p.size()]}] = i;
        }
        for (std::size_t i = 0; i < polys.size() && !mergedAny; ++i) {
            if (!alive[i]) continue;
            const auto& p = polys[i];
            for (std::size_t k = 0; k < p.size(); ++k) {
                const int a = p[k], b = p[(k + 1) % p.size()];
                auto it = edges.find({b, a});
                if (it == edges.end() || it->second == i || !alive[it->second]) continue;
                const std::size_t j = it->second;
                // The shared edge's two vertices would be counted twice: two triangles make 3 + 3
                // - 2 = 4 points.
                if (p.size() + polys[j].size() - 2 > std::size_t(kMaxPolygonVertices)) continue;
                std::vector<int> joined = Join(p, polys[j], a, b);
                if (!IsConvex(pts, joined)) continue;
                // `p` refers to this very element and the map is now out of date, so the search
                // has to stop here and start again.
                polys[i] = std::move(joined);
                alive[j] = false;
                mergedAny = true;
                break;
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < polys.size(); ++i)
        if (alive[i]) out.push_back(std::move(polys[i]));
    return out;
}

}  // namespace

// Shoelace sum: the unit square taken counter-clockwise gives 0 + 1 + 1 + 0 = 2, and clockwise -2.
// Summing in double limits the rounding; an empty span gives 0.
float SignedArea2(std::span<const Vec2> points) {
    double a = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i)
        a += Cross(ToP(points[i]), ToP(points[(i + 1) % n]));
    return float(a);
}

Polygon2D SafeConvexPolygon(std::span<const Vec2> points) {
    // The upper limit also keeps the fixed arrays below from overflowing.
    if (points.size() < 3 || points.size() > std::size_t(kMaxPolygonVertices)) return {};
    // The weld and gift wrapping of b2PolygonShape::Set, step for step and in float, so the hull found here
    // is the one Box2D keeps.
    Vec2 ps[kMaxPolygonVertices];
    int n = 0;
    for (Vec2 v : points) {
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            const float dx = v.x - ps[j].x, dy = v.y - ps[j].y;
            // Checked against all points kept so far, not just the neighbour as in Clean.
            if (dx * dx + dy * dy < (0.5f * 0.005f) * (0.5f * 0.005f)) {
                unique = false;
                break;
            }
        }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return {};
    // Start from the rightmost point, the lowest one on a tie, which is sure to be a corner of the
    // hull.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[kMaxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        // Rounding could keep the walk from returning to its start; this ends it before `hull`
        // overflows.
        if (m >= kMaxPolygonVertices) return {};
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The candidate must differ from the current corner, or `r` would be zero and the
            // cross product would tell nothing.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const Vec2 r = ps[ie] - ps[hull[m]];
            const Vec2 v = ps[j] - ps[hull[m]];
            const float c = r.x * v.y - r.y * v.x;
            // A negative value puts `j` to the right of the candidate edge, so `j` takes over. At
            // the end no point is left on the right, which makes the hull counter-clockwise.
            if (c < 0.0f) ie = j;
            // Of points in one line the farthest wins, so points in the middle of an edge are
            // skipped.
            if (c == 0.0f && v.x * v.x + v.y * v.y > r.x * r.x + r.y * r.y) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return {};
    Polygon2D out(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) out[std::size_t(i)] = ps[hull[i]];
    if (0.5f * SignedArea2(out) < kMinArea) return {};
    return out;
}

Decomposition DecomposeOutline(std::span<const Vec2> outline) {
    Decomposition result;
    int merged = 0, dropped = 0;
    std::vector<Vec2> pts = Clean(outline, merged, dropped);
    if (pts.size() < 3) {
        result.rejected = "fewer than three distinct points (points closer than 2.5 mm merge)";
        return result;
    }
    float area2 = SignedArea2(pts);
    // The winding is still unknown here, so the size is tested without its sign.
    if (std::fabs(0.5f * area2) < kMinArea) {
        result.rejected = "the points are collinear or enclose no area";
        return result;
    }
    // Triangulate and IsConvex both take a left turn as convex. This must come before any index
    // list is made.
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    int forced = 0, slivers = 0;
    std::vector<int> all(pts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    std::vector<std::vector<int>> polys;
    if (pts.size() <= std::size_t(kMaxPolygonVertices) && IsConvex(pts, all))
        polys.push_back(all);
    else
        polys = MergeConvex(pts, Triangulate(pts, forced));

    // A piece can still fail in float or be too small, so each one is checked on its own and the
    // rest are kept.
    for (const auto& poly : polys) {
        Polygon2D piece;
        for (int i : poly) piece.push_back(pts[std::size_t(i)]);
        Polygon2D safe = SafeConvexPolygon(piece);
        if (safe.empty())
            ++slivers;
        else
            result.pieces.push_back(std::move(safe));
    }
    if (result.pieces.empty()) {
        result.rejected = "no piece of the outline is larger than a 5 mm square";
        return result;
    }
    std::string note;
    // Zero counts are skipped, so an untouched outline leaves `repaired` empty. With 2 dropped and
    // 1 sliver the note reads "2 collinear points dropped, 1 slivers left out".
    auto add = [&](int count, const char* what) {
        if (!count) return;
        if (!note.empty()) note += ", ";
        note += std::to_string(count) + " " + what;
    };
    add(merged, "points merged with a neighbour closer than 2.5 mm");
    add(dropped, "collinear points dropped");
    add(slivers, "slivers left out");
    add(forced, "forced cuts where the outline crosses itself");
    result.repaired = note;
    return result;
}

}  // namespace lb
