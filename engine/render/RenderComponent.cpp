/*
 * Enrols each render component with the running Runtime's renderer on construction and withdraws
 * it on destruction, if still attached.
 */
#include "engine/render/RenderComponent.h"

#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"

RenderComponent::RenderComponent(std::string layer, int order)
    : sortingLayerName(std::move(layer)), sortingOrder(order) {
    if (Runtime* rt = Runtime::Instance()) rt->Renderer().Register(this);
}

RenderComponent::~RenderComponent() {
    if (system) system->Unregister(this);
}
