// The walkable area of a scene, in the small form the frame's tools need: triangles in world
// coordinates, each with an area index (0 to 31), and the nearest-walkable-point query over
// every active surface. It does no path finding; nothing in the game walks.
#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace MainGame::Services::Utils {

class NavMeshSurface : public Engine::Behaviour {
    ENGINE_TYPE(NavMeshSurface, Engine::Behaviour, "MainGame::Services::Utils::NavMeshSurface")

public:
    struct Triangle {
        Engine::Vec3 a, b, c;
        int area = 0;  // bit `area` of an area mask selects it; 0 is the walkable area
    };

    std::vector<Triangle> triangles;

    // The walkable point nearest to `sourcePosition`, over the triangles of active, enabled
    // surfaces whose area is in `areaMask`, when it lies within `maxDistance`; none otherwise.
    static std::optional<Engine::Vec3> SamplePosition(Engine::Vec3 sourcePosition, float maxDistance, int areaMask);

    // The point of the triangle nearest to `p`.
    static Engine::Vec3 ClosestPointOnTriangle(Engine::Vec3 p, const Triangle& t);
};

}  // namespace MainGame::Services::Utils
