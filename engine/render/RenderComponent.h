#pragma once
// A component that draws. The render system keeps every one in creation order and each frame asks the
// enabled ones of active objects, sorted by sorting layer, then order, then creation, to append their
// copies and fills to the frame's list.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/Component.h"

class DrawContext;
class RenderSystem;
struct UiFrame;

class RenderComponent : public Component {
public:
    ~RenderComponent() override;

    std::string sortingLayerName;
    int sortingOrder;

    virtual void AppendDraw(DrawContext& context) = 0;
    // A UI root walks its tree, depth first: fn(object, frame) for each UI object (see Canvas).
    virtual void WalkUi(const std::function<void(GameObject&, const UiFrame&)>&) {}

protected:
    RenderComponent(std::string layer, int order);

private:
    friend class RenderSystem;
    RenderSystem* system = nullptr;
    size_t registryIndex = 0;
};
