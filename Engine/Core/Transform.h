// Position, rotation and scale of an object relative to its parent. Every GameObject has one;
// the hierarchy itself lives on the GameObject.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace Engine {

class Transform : public Component {
    ENGINE_TYPE(Transform, Component, "Engine::Transform")

public:
    Vec3 localPosition;
    float localRotation = 0;  // degrees about the view axis
    Vec3 localScale = Vec3::One();

    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;
    // The first child with that name, or a descendant by a "a/b/c" path; none when absent.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
};

}  // namespace Engine
