#pragma once
// What the game tells of each board piece, in one place for the piece cards of the game screen and the
// information screen of the home menu: its name, one line of what it does and its picture, drawn by
// the board's own art.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

class GameObject;
class Image;

struct PieceGuideEntry {
    int kindCode;  // as rules/PieceIntro.h
    std::string name;
    std::string line;
};

// Every piece of PIECE_KINDS, in that order.
const std::vector<PieceGuideEntry>& PieceGuide();

// The piece's picture, square, as the board draws it.
Sprite PieceGuidePicture(int kindCode);
// A UI element of `size` x `size` canvas units: a tile with the piece on it (its Image in *piece).
GameObject* AddPieceGuidePicture(GameObject* parent, const std::string& name, int kindCode, Vec2 anchor,
                                 Vec2 offset, float size, Image** piece = nullptr);
