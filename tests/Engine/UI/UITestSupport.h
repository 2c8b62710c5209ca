// A world for UI tests: the test runtime with a chosen screen size, and helpers that build
// canvases and elements placed in canvas units from the bottom-left corner, plus handlers that
// write the pointer events they get into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/TestWorld.h"

namespace Testing {

using Journal = std::vector<std::string>;

// Gives UI tests a screen, canvases and elements at plain coordinates, and recorders for the
// pointer events that reach them. A test makes a canvas, places elements under it and attaches
// recorders that share one journal; it then queues input through events() and steps the world. The
// journal keeps the events in the order in which they were delivered, across objects and kinds.
// The Make functions return references to objects they do not own.
class UIWorld : public TestWorld {
public:
    // The default is a portrait screen of 1080 × 1920; a test that needs another scale passes its
    // own size.
    explicit UIWorld(int screenWidth = 1080, int screenHeight = 1920) { SetScreen(screenWidth, screenHeight); }

    // Writes straight to the application's screen size, so it can also be called in the middle of
    // a test.
    void SetScreen(int width, int height) {
        runtime.app().screenWidth = width;
        runtime.app().screenHeight = height;
    }

    // The canvas has no parent, and its rectangle is left alone, since only elements are given a
    // place.
    Engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        object.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // An element whose bottom-left corner is at (x, y) of its parent, in canvas units.
    Engine::GameObject& MakeElement(const std::string& name, Engine::GameObject& parent, float x, float y, float width,
                                    float height) {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
        auto& rt = *object.transformAs<Engine::RectTransform>();
        // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is
        // the distance between the two corners. As the anchors coincide, sizeDelta is the size
        // itself. An element at (100, 0) inside a parent at (0, 100) thus starts at (100, 100) on
        // the canvas.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {width, height};
        return object;
    }

    // The same with an image that receives hits.
    Engine::GameObject& MakeImage(const std::string& name, Engine::GameObject& parent, float x, float y, float width,
                                  float height) {
        auto& object = MakeElement(name, parent, x, y, width, height);
        object.AddComponent<Engine::Image>();
        return object;
    }

    // Looks up the current event system at each call and keeps no reference to it.
    Engine::EventSystem& events() { return Engine::EventSystem::current(); }
};

// Writes "<object>:<event>" for every pointer event of the kinds it handles.
class PressRecorder : public Engine::Behaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler {
    ENGINE_TYPE(PressRecorder, Engine::Behaviour, "Testing::PressRecorder")

public:
    // The journal is shared so that several recorders can write to one list, and so that the test
    // can still read it after their objects are gone.
    explicit PressRecorder(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnPointerDown(Engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("click"); }

private:
    // Uses the name the object has at the time of the event, as in "Play:down".
    void Note(const char* event) { journal_->push_back(gameObject().name() + ":" + event); }
    std::shared_ptr<Journal> journal_;
};

// Kept apart from PressRecorder, so that an object can take presses without also being a drag
// handler. A whole drag reads "Item:begin drag", "Item:drag" once per drag event, then "Item:end
// drag".
class DragRecorder : public Engine::Behaviour,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
    ENGINE_TYPE(DragRecorder, Engine::Behaviour, "Testing::DragRecorder")

public:
    explicit DragRecorder(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnBeginDrag(Engine::PointerEventData&) override { Note("begin drag"); }
    void OnDrag(Engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Note("end drag"); }

private:
    void Note(const char* event) { journal_->push_back(gameObject().name() + ":" + event); }
    std::shared_ptr<Journal> journal_;
};

// Goes on the object dropped upon and records both sides, as in "Slot:drop of Item".
class DropRecorder : public Engine::Behaviour, public Engine::IDropHandler {
    ENGINE_TYPE(DropRecorder, Engine::Behaviour, "Testing::DropRecorder")

public:
    explicit DropRecorder(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnDrop(Engine::PointerEventData& eventData) override {
        journal_->push_back(gameObject().name() + ":drop of " +
                            (eventData.pointerDrag ? eventData.pointerDrag->name() : std::string("nothing")));
    }

private:
    std::shared_ptr<Journal> journal_;
};

}  // namespace Testing
