#include "board/MirrorTransparent.h"

#include "board/AreaControl.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RunRules.h"

void MirrorTransparent::Awake() {
    Mirror::Awake();
    spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void MirrorTransparent::ChangeStatic(int indexX, int indexY) {
    RunRules::MakeTransparentStatic(*areaControl, {indexX, indexY});
    if (spriteRenderer && spriteStatic) spriteRenderer->sprite = spriteStatic;
}
