#include "board/Mirror.h"

#include "board/AreaControl.h"
#include "board/MirrorFactory.h"
#include "engine/Runtime.h"

namespace {
// The fixed mirror reacts to nothing: its piece is the picture alone.
[[maybe_unused]] const bool registered =
    RegisterMirrorFactory(ItemConstants::MIRROR_STATIC, [](GameObject&, const MirrorPictureOf&) {});
}  // namespace

void Mirror::Awake() {
    areaControl = Ref<AreaControl>(FindFirst<AreaControl>());
}

bool Mirror::React(Directions, int, int) {
    return false;
}
