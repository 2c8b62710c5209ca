// Run-time type information for component classes: a registered name (with namespace) and a
// base class, so that code can find a class by name and ask whether one derives from another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TypeInfo {
public:
    TypeInfo(std::string fullName, const TypeInfo* base);

    // "Game::UI::InGameUI::InGameUI"-style full name, as registered.
    const std::string& fullName() const { return fullName_; }
    // The part after the last "::".
    std::string_view name() const;
    const TypeInfo* base() const { return base_; }
    // True when this is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;

    // Every registered class; found by full or simple name (first registered wins on a clash).
    static const TypeInfo* Find(std::string_view fullOrSimpleName);
    static const std::vector<const TypeInfo*>& All();

private:
    std::string fullName_;
    const TypeInfo* base_;
};

}  // namespace Engine

// Declares a component class's type information inside its body:
//   class Foo : public Engine::Behaviour { ENGINE_TYPE(Foo, Engine::Behaviour, "Game::Foo") ... };
// `Base` names the declared base class for lookups by base.
#define ENGINE_TYPE(Class, BaseClass, FullName)                                  \
public:                                                                          \
    using Base = BaseClass;                                                      \
    static const ::Engine::TypeInfo& StaticType() {                              \
        static const ::Engine::TypeInfo info{FullName, &BaseClass::StaticType()}; \
        return info;                                                             \
    }                                                                            \
    const ::Engine::TypeInfo& GetType() const override { return StaticType(); }  \
                                                                                 \
private:                                                                         \
    inline static const ::Engine::TypeInfo& registered_type_ = StaticType();     \
                                                                                 \
public:
