/*
 * Swaps in the fixed mirror's picture when a marble hits, after the rules have changed the cell in
 * the board model; the model changes even when there is no picture to swap.
 */
#include "board/MirrorTransparent.h"

#include "board/AreaControl.h"
#include "board/MirrorFactory.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/RunRules.h"

namespace {
[[maybe_unused]] const bool registered = RegisterMirrorFactory(
    ItemConstants::MIRROR_TRANSPARENT, [](GameObject& o, const MirrorPictureOf& pictureOf) {
        // The second picture is fetched at creation, because React has no access to pictureOf
        // later.
        o.AddComponent<MirrorTransparent>()->spriteStatic = pictureOf(ItemConstants::MIRROR_STATIC);
    });
}  // namespace

bool MirrorTransparent::React(Directions, int indexX, int indexY) {
    ChangeStatic(indexX, indexY);
    return true;
}

void MirrorTransparent::Awake() {
    Mirror::Awake();
    spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void MirrorTransparent::ChangeStatic(int indexX, int indexY) {
    RunRules::MakeTransparentStatic(*areaControl, {indexX, indexY});
    if (spriteRenderer && spriteStatic) spriteRenderer->sprite = spriteStatic;
}
