/*
 * Finds the nearest walkable point by brute force: SamplePosition goes through the triangles of
 * the active surfaces below the current runtime's roots, and ClosestPointOnTriangle gives the
 * candidate on each one the mask admits. Nothing is cached, so a query's cost grows with the
 * number of triangles.
 */
#include "MainGame/Services/Utils/NavMeshSurface.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace MainGame::Services::Utils {
namespace {

using Engine::Vec3;

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float DistanceSquared(Vec3 a, Vec3 b) { return Dot(a - b, a - b); }

// The range test must come before the shift, whose result is undefined for a count below 0 or
// above 31.
bool InMask(int area, int mask) { return area >= 0 && area < 32 && ((static_cast<unsigned>(mask) >> area) & 1u) != 0; }

}  // namespace

// By the regions of the triangle's plane: a vertex, an edge, or the face itself.
Vec3 NavMeshSurface::ClosestPointOnTriangle(Vec3 p, const Triangle& t) {
    const Vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return t.a;

    const Vec3 bp = p - t.b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return t.b;

    // vc, vb and va are unscaled weights of c, b and a; one at or below 0 puts p on or beyond the
    // edge opposite that corner. For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), vc is -128,
    // d1 is 4 and d3 is -12, so the result is a + ab * 4/16 = (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return t.a + ab * (d1 / (d1 - d3));

    const Vec3 cp = p - t.c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return t.c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return t.a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

    const float sum = va + vb + vc;
    if (sum <= 0) return t.a;  // a degenerate triangle: its corner is as good as any point
    return t.a + ab * (vb / sum) + ac * (vc / sum);
}

std::optional<Vec3> NavMeshSurface::SamplePosition(Vec3 sourcePosition, float maxDistance, int areaMask) {
    // The negated comparison turns away NaN as well as negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    std::optional<Vec3> best;
    float bestDistance = maxDistance * maxDistance;
    for (Engine::GameObject* root : Engine::Runtime::Current().Roots()) {
        for (NavMeshSurface* surface : root->GetComponentsInChildren<NavMeshSurface>()) {
            if (!surface->isActiveAndEnabled()) continue;
            for (const Triangle& t : surface->triangles) {
                if (!InMask(t.area, areaMask)) continue;
                const Vec3 q = ClosestPointOnTriangle(sourcePosition, t);
                const float d = DistanceSquared(q, sourcePosition);
                // Equality admits a point exactly at maxDistance; on a tie the later triangle
                // wins.
                if (d <= bestDistance) {
                    bestDistance = d;
                    best = q;
                }
            }
        }
    }
    return best;
}

}  // namespace MainGame::Services::Utils
