#pragma once
// The component each mirror kind's piece carries, keyed by the kind's code (rules/MirrorKinds.h). Each
// kind's component file registers its factory from a namespace-scope initialiser, so a new kind needs no
// list here; MirrorKindsWithoutFactory names the table rows that have none, and the start-up refuses them.
#include <functional>
#include <vector>

#include "engine/render/Sprite.h"

class GameObject;

// The picture of a kind, for a component that changes its look into another kind's.
using MirrorPictureOf = std::function<Sprite(int kind)>;
using MirrorFactory = void (*)(GameObject& piece, const MirrorPictureOf& pictureOf);

// Returns true, for the initialiser; a second factory for one kind is a fault and aborts.
bool RegisterMirrorFactory(int kind, MirrorFactory factory);

// nullptr when the kind has no factory.
MirrorFactory FindMirrorFactory(int kind);

// Codes of the table's kinds that no component file registered.
std::vector<int> MirrorKindsWithoutFactory();
