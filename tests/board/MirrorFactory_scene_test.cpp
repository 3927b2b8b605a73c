// Each mirror kind of the table has its component factory; the kinds that react get a Mirror component
// (the runs that play them are compared with the simulator in RunMatchesSimulator).
#include "board/MirrorFactory.h"

#include <gtest/gtest.h>

#include "board/Mirror.h"
#include "engine/GameObject.h"
#include "rules/MirrorKinds.h"
#include "support/GameScene.h"

namespace {

TEST(MirrorFactory, EveryKindOfTheTableHasOne) {
    EXPECT_TRUE(MirrorKindsWithoutFactory().empty());
}

TEST(MirrorFactory, TheKindsThatReactGetAMirrorComponent) {
    GameScene scene;
    for (const MirrorKind& kind : MIRROR_KINDS) {
        SCOPED_TRACE(kind.code);
        GameObject* piece = CreateObject("piece");
        FindMirrorFactory(kind.code)(*piece, [](int) { return Sprite{}; });
        const Mirror* mirror = piece->GetComponent<Mirror>();
        EXPECT_EQ(mirror != nullptr, kind.reaction != RunRules::MirrorReaction::NONE);
    }
}

}  // namespace
