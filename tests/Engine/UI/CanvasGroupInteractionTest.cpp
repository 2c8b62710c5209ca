// Whether the canvas groups above a control let it be used: the quick walk up that controls
// ask every frame gives what the full state of the tree says, in every arrangement of groups.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/UITree.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;

// A group of a class of its own, as a game may derive one.
class FadingGroup : public Engine::CanvasGroup {
    ENGINE_TYPE(FadingGroup, Engine::CanvasGroup, "Testing::FadingGroup")
};

// A group on the canvas (level 0), the panel (1) or the button's own object (2), in the order
// they are added.
struct Group {
    int level;
    bool interactable;
    bool ignoreParentGroups = false;
    bool derived = false;
};

struct GroupCase {
    const char* name;
    std::vector<Group> groups;
    bool interactable;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupInteractionTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupInteractionTest, TheWalkUpAgreesWithTheTree) {
    const GroupCase& c = GetParam();
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    auto& panel = world.MakeElement("Panel", canvas, 0, 0, 1080, 1920);
    auto& control = world.MakeImage("Play", panel, 100, 100, 200, 100);
    auto& button = control.AddComponent<Engine::Button>();
    Engine::GameObject* levels[] = {&canvas, &panel, &control};
    for (const Group& g : c.groups) {
        auto& group = g.derived ? levels[g.level]->AddComponent<FadingGroup>() : levels[g.level]->AddComponent<Engine::CanvasGroup>();
        group.interactable = g.interactable;
        group.ignoreParentGroups = g.ignoreParentGroups;
    }
    EXPECT_EQ(Engine::UITree::GroupsAllowInteraction(control), c.interactable);
    EXPECT_EQ(Engine::UITree::StateOf(control).interactable, c.interactable);
    EXPECT_EQ(button.IsInteractable(), c.interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, CanvasGroupInteractionTest,
    ::testing::Values(
        GroupCase{"no groups", {}, true},
        GroupCase{"interactable groups on every level", {{0, true}, {1, true}, {2, true}}, true},
        GroupCase{"one on the canvas that is not", {{0, false}}, false},
        GroupCase{"one on the panel that is not", {{1, false}}, false},
        GroupCase{"one on the control's own object that is not", {{2, false}}, false},
        GroupCase{"one that ignores its parents frees what is below it", {{0, false}, {1, true, true}}, true},
        GroupCase{"one below that is not still counts", {{0, false}, {1, true, true}, {2, false}}, false},
        GroupCase{"one that ignores its parents and is not itself", {{1, false, true}}, false},
        GroupCase{"on one object, one that ignores its parents and then one that is not", {{0, true}, {1, true, true}, {1, false}}, false},
        GroupCase{"on one object, one that is not and then one that ignores its parents", {{0, false}, {1, false}, {1, true, true}}, true},
        GroupCase{"a group of a derived class", {{1, false, false, true}}, false}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return "Case" + std::to_string(param.index); });

}  // namespace
