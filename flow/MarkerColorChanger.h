#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Pulses a marker's colour between 70 % and 88 % of targetColor, in step with every other marker.
class MarkerColorChanger : public Component {
public:
    Color targetColor = Color::White();
    void StartChangeColor(Color color);

private:
    Sequence Pulse();
};
