#pragma once
// A mirror that lets the first marble through and then is a fixed mirror with the same orientation.
#include "board/Mirror.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

class SpriteRenderer;

class MirrorTransparent : public Mirror {
public:
    Sprite spriteStatic;  // the fixed mirror's picture
    void Awake() override;
    void ChangeStatic(int indexX, int indexY);
    bool React(Directions arrival, int indexX, int indexY) override;

private:
    Ref<SpriteRenderer> spriteRenderer;
};
