#include "board/Mirror.h"

#include "board/AreaControl.h"
#include "engine/Runtime.h"

void Mirror::Awake() {
    areaControl = Ref<AreaControl>(FindFirst<AreaControl>());
}
