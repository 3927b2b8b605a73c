#pragma once
// The root of a screen-space UI tree. Canvas units: the reference resolution is fitted inside the
// screen (scale = min(width / 1080, height / 1920)), so a 1080 x 1920 layout fits any portrait screen
// and the longer side gains room. y grows upwards from the bottom-left, as in the world.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class Canvas : public Component {
public:
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};

    float ScaleFactor() const;  // screen pixels per canvas unit
    Vec2 Size() const;          // the screen in canvas units
};
