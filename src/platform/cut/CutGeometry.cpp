// Splitting outlines, polylines and meshes along a line, with the crossing points made once per edge.
#include "platform/cut/CutGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace lb {
namespace {

// Cuts outlines, polylines and meshes into the parts above and below a line, and builds polygon
// outlines for circles and capsules. LocalCutLine brings the line into a shape's own coordinates;
// each splitter then has Measure give every point a signed distance and a side. An edge gets a
// crossing point only when its ends lie strictly on opposite sides, while a point on the line can
// belong to both parts. Both parts receive the same computed crossing, so they meet without a gap.
constexpr double kPi = 3.14159265358979323846;

// The band of kOnLine around the line counts as on it. Two points of opposite class are therefore
// at least twice that distance apart, which keeps the divisor in CrossingT away from zero.
int Classify(double s) {
    return s > kOnLine ? 1 : s < -kOnLine ? -1 : 0;
}

/// Where the edge from `p` to `q` meets the line, always measured from the end above it, so that the same
/// edge walked either way gives the very same point.
double CrossingT(double sp, double sq, bool& fromQ) {
    fromQ = sp < 0;
    // Needs distances of opposite sign. With sp = 3 and sq = -1, t is 3/4 from p; walked the other
    // way, sp = -1 and sq = 3 give 3/4 from q, which is the same end, so even the rounding agrees.
    return fromQ ? sq / (sq - sp) : sp / (sp - sq);
}

Vec2 Crossing(Vec2 p, Vec2 q, double sp, double sq) {
    bool fromQ;
    const double t = CrossingT(sp, sq, fromQ);
    const Vec2 a = fromQ ? q : p, b = fromQ ? p : q;
    return {float(a.x + (double(b.x) - a.x) * t), float(a.y + (double(b.y) - a.y) * t)};
}

/// Each point's distance from the line and its side (1 above, -1 below, 0 on it), and the depth of each
/// side.
struct Sides {
    std::vector<double> s;
    std::vector<int> cls;
    // A depth stays 0 when no point lies clear of the line on that side, which SplitOutline uses
    // to recognise an uncut shape.
    double above = 0, below = 0;
};

template <class Point>
Sides Measure(std::span<const Point> points, const CutLine& line) {
    Sides out;
    out.s.resize(points.size());
    out.cls.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double s = line.Side(Vec2{points[i].x, points[i].y});
        out.s[i] = s;
        out.cls[i] = Classify(s);
        if (out.cls[i] > 0) out.above = std::max(out.above, s);
        if (out.cls[i] < 0) out.below = std::max(out.below, -s);
    }
    return out;
}

}  // namespace

std::optional<CutLine> LocalCutLine(const Mat4& m, Vec2 a, Vec2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len = std::hypot(dx, dy);
    // Written as a negated comparison so that a NaN length is refused along with points that
    // nearly coincide.
    if (!(len > 1e-6)) return std::nullopt;
    double nx = -dy / len, ny = dx / len;
    // The normal points above the line; for a vertical line, to the left.
    if (ny < 0 || (ny == 0 && nx > 0)) {
        nx = -nx;
        ny = -ny;
    }
    CutLine line;
    // Puts the transformed local point into n·(P - a) and gathers the factors of x and y. The
    // normal is not made unit length again, so nx*x + ny*y + c stays a distance in the space of a
    // and b: a matrix scaling by 2 gives a local normal of length 2.
    line.nx = nx * m.m[0][0] + ny * m.m[0][1];
    line.ny = nx * m.m[1][0] + ny * m.m[1][1];
    line.c = nx * (double(m.m[3][0]) - a.x) + ny * (double(m.m[3][1]) - a.y);
    return line;
}

OutlineSplit SplitOutline(std::span<const Vec2> outline, const CutLine& line, const SeamSnap& snap) {
    OutlineSplit out;
    const std::size_t n = outline.size();
    const Sides m = Measure(outline, line);
    const std::vector<double>& s = m.s;
    const std::vector<int>& cls = m.cls;
    out.aboveDepth = m.above;
    out.belowDepth = m.below;
    // Starts from the side of the last point off the line, so the step from the end back to the
    // start is counted too. Classes 1, 0, -1, -1 give two crossings; merely touching the line
    // gives none.
    int last = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (cls[i]) last = cls[i];
    for (std::size_t i = 0; i < n; ++i) {
        if (!cls[i]) continue;
        if (cls[i] != last) ++out.crossings;
        last = cls[i];
    }
    // An outline with nothing below is copied unchanged, and one lying entirely on the line leaves
    // both pieces empty.
    if (m.below == 0) {
        if (m.above > 0) out.above.assign(outline.begin(), outline.end());
        return out;
    }
    if (m.above == 0) {
        out.below.assign(outline.begin(), outline.end());
        return out;
    }
    // Measures a local vector after mapping it through the snap axes, so that snap.distance is
    // compared in the space of those axes and not in local units.
    auto length = [&](Vec2 v) {
        return std::hypot(double(snap.ax.x) * v.x + double(snap.ay.x) * v.y,
                          double(snap.ax.y) * v.x + double(snap.ay.y) * v.y);
    };
    // Skips a point equal to the one before it, as happens when a crossing snaps to a corner
    // already added.
    auto add = [](std::vector<Vec2>& piece, Vec2 p) {
        if (piece.empty() || !(piece.back() == p)) piece.push_back(p);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (cls[i] >= 0) add(out.above, outline[i]);
        if (cls[i] <= 0) add(out.below, outline[i]);
        if (cls[i] * cls[j] < 0) {
            // A crossing close to a corner moves onto it, which avoids tiny edges. The starting
            // corner wins when both are near, and both pieces get the moved point, so they still
            // share it.
            Vec2 x = Crossing(outline[i], outline[j], s[i], s[j]);
            if (length(x - outline[i]) < snap.distance)
                x = outline[i];
            else if (length(outline[j] - x) < snap.distance)
                x = outline[j];
            add(out.above, x);
            add(out.below, x);
        }
    }
    // The ring closes implicitly, so a last point equal to the first is dropped; snapping on the
    // closing edge can produce one.
    for (std::vector<Vec2>* piece : {&out.above, &out.below})
        if (piece->size() > 1 && piece->back() == piece->front()) piece->pop_back();
    return out;
}

PolylineSplit SplitPolyline(std::span<const Vec2> points, const CutLine& line) {
    PolylineSplit out;
    const std::size_t n = points.size();
    const Sides m = Measure(points, line);
    const std::vector<double>& s = m.s;
    const std::vector<int>& cls = m.cls;
    out.aboveDepth = m.above;
    out.belowDepth = m.below;
    // A stretch lying on the line goes with the part above.
    auto runs = [&](int side, std::vector<std::vector<Vec2>>& into) {
        std::vector<Vec2> run;
        bool strict = false;
        auto flush = [&] {
            // A single point is no line and is dropped. A run with no point clear of the line is
            // kept only for the side above, so it does not appear in both parts.
            if (run.size() >= 2 && (strict || side > 0)) into.push_back(run);
            run.clear();
            strict = false;
        };
        for (std::size_t i = 0; i < n; ++i) {
            // Only a direct jump between sides needs a new point. It ends the run when the
            // polyline leaves this side and starts one when it enters.
            if (i > 0 && cls[i - 1] * cls[i] < 0) {
                const Vec2 x = Crossing(points[i - 1], points[i], s[i - 1], s[i]);
                if (cls[i - 1] == side) {
                    run.push_back(x);
                    flush();
                } else {
                    run = {x};
                }
            }
            if (cls[i] * side >= 0) {
                run.push_back(points[i]);
                strict |= cls[i] == side;
            } else {
                flush();
            }
        }
        flush();
    };
    runs(1, out.above);
    runs(-1, out.below);
    return out;
}

MeshSplit SplitMesh(const CutMesh& mesh, const CutLine& line) {
    MeshSplit out;
    const std::size_t n = mesh.vertices.size();
    // Vertices 0..n-1 are the mesh's own; crossing points follow, one per cut edge.
    std::vector<Vec3> pos(mesh.vertices);
    // Sized to the vertex count even when the mesh has fewer uvs, so every vertex index is valid
    // here too.
    std::vector<Vec2> uv(n);
    for (std::size_t i = 0; i < n && i < mesh.uv.size(); ++i) uv[i] = mesh.uv[i];
    const Sides m = Measure(std::span<const Vec3>(mesh.vertices), line);
    const std::vector<double>& s = m.s;
    const std::vector<int>& cls = m.cls;
    std::unordered_map<std::uint64_t, int> crossings;
    auto crossing = [&](int a, int b) {
        // Smaller index in the high half, larger in the low half, so that triangles walking a
        // shared edge in opposite directions, 3 to 7 and 7 to 3, find the same crossing vertex.
        const std::uint64_t key =
            (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
        if (auto it = crossings.find(key); it != crossings.end()) return it->second;
        bool fromB;
        // Both ends must be vertices of the original mesh, as s holds no distances for crossing
        // points.
        const double t = CrossingT(s[std::size_t(a)], s[std::size_t(b)], fromB);
        const std::size_t p = std::size_t(fromB ? b : a), q = std::size_t(fromB ? a : b);
        const Vec3 x{float(pos[p].x + (double(pos[q].x) - pos[p].x) * t),
                     float(pos[p].y + (double(pos[q].y) - pos[p].y) * t),
                     float(pos[p].z + (double(pos[q].z) - pos[p].z) * t)};
        const Vec2 u{float(uv[p].x + (double(uv[q].x) - uv[p].x) * t),
                     float(uv[p].y + (double(uv[q].y) - uv[p].y) * t)};
        const int index = int(pos.size());
        pos.push_back(x);
        uv.push_back(u);
        crossings.emplace(key, index);
        return index;
    };

    struct Side {
        CutMesh* mesh;
        std::vector<int> slot;  // extended vertex -> index in this side's mesh, -1 while unused
        // Copies a vertex into this side's mesh on first use and returns the same index
        // afterwards, so shared vertices stay shared and unused ones are left out.
        int Use(int v, const std::vector<Vec3>& pos, const std::vector<Vec2>& uv) {
            if (std::size_t(v) >= slot.size()) slot.resize(std::size_t(v) + 1, -1);
            int& k = slot[std::size_t(v)];
            if (k < 0) {
                k = int(mesh->vertices.size());
                mesh->vertices.push_back(pos[std::size_t(v)]);
                mesh->uv.push_back(uv[std::size_t(v)]);
            }
            return k;
        }
        // Needs a convex polygon, which a triangle cut by a line always gives, and keeps its
        // winding. Four corners give triangles 0 1 2 and 0 2 3.
        void Fan(const int* poly, int count, const std::vector<Vec3>& pos, const std::vector<Vec2>& uv) {
            for (int k = 1; k + 1 < count; ++k)
                for (int v : {poly[0], poly[k], poly[k + 1]}) mesh->triangles.push_back(Use(v, pos, uv));
        }
    };
    Side above{&out.above, {}}, below{&out.below, {}};

    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int tri[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        bool valid = true;
        for (int v : tri) valid &= v >= 0 && std::size_t(v) < n;
        // A triangle with an index outside the mesh is skipped before that index is used to read
        // its class.
        if (!valid) continue;
        int lo = 1, hi = -1;
        for (int v : tri) {
            const int c = cls[std::size_t(v)];
            lo = std::min(lo, c);
            hi = std::max(hi, c);
            // Depths are taken from the vertices of valid triangles, so a stray vertex that no
            // triangle uses does not count.
            if (c > 0) out.aboveDepth = std::max(out.aboveDepth, s[std::size_t(v)]);
            if (c < 0) out.belowDepth = std::max(out.belowDepth, -s[std::size_t(v)]);
        }
        // A triangle that only touches the line is not cut, and one lying wholly on it goes above.
        if (lo >= 0) {
            above.Fan(tri, 3, pos, uv);
            continue;
        }
        if (hi <= 0) {
            below.Fan(tri, 3, pos, uv);
            continue;
        }
        // Four slots suffice: classes 1, 1, -1 give two corners and two crossings above, and one
        // corner and two crossings below.
        int up[4], down[4], nu = 0, nd = 0;
        for (int k = 0; k < 3; ++k) {
            const int a = tri[k], b = tri[(k + 1) % 3];
            const int ca = cls[std::size_t(a)], cb = cls[std::size_t(b)];
            if (ca >= 0) up[nu++] = a;
            if (ca <= 0) down[nd++] = a;
            if (ca * cb < 0) {
                const int x = crossing(a, b);
                up[nu++] = x;
                down[nd++] = x;
            }
        }
        above.Fan(up, nu, pos, uv);
        below.Fan(down, nd, pos, uv);
    }
    return out;
}

// Runs counterclockwise from angle 0 without repeating the first point; zero or fewer segments
// give an empty outline.
std::vector<Vec2> CircleOutline(Vec2 center, float radius, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * kPi * i / segments;
        out.push_back({float(center.x + radius * std::cos(a)), float(center.y + radius * std::sin(a))});
    }
    return out;
}

std::vector<Vec2> CapsuleOutline(Vec2 center, Vec2 size, CapsuleDirection2D direction, int segments) {
    // The physics world's reading: the radius is half the width across the direction, and ends that meet
    // make a circle of that radius.
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    // A vertical capsule of size 2 by 6 has r = 1 and half = 3, so its end centres lie 2 from the
    // middle. At 2 by 1 the difference is negative and a circle of radius 1 results.
    const float r = 0.5f * (vertical ? size.x : size.y), half = 0.5f * (vertical ? size.y : size.x);
    const float seg = half - r;
    if (seg <= 0) return CircleOutline(center, r, segments);
    const Vec2 u = vertical ? Vec2{0, 1} : Vec2{1, 0};
    // Starts a quarter turn before the axis, so each half circle bulges outwards; joining the two
    // arcs forms the straight sides.
    const double start = std::atan2(u.y, u.x) - kPi / 2;
    std::vector<Vec2> out;
    // At least two steps per end keep a point at the tip. With 16 segments, each end gets 9
    // points, 18 in total.
    const int halfSegments = std::max(2, segments / 2);
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = center + u * (end == 0 ? seg : -seg);
        for (int i = 0; i <= halfSegments; ++i) {
            const double a = start + kPi * end + kPi * i / halfSegments;
            out.push_back({float(c.x + r * std::cos(a)), float(c.y + r * std::sin(a))});
        }
    }
    return out;
}

}  // namespace lb
