#pragma once
// The card that introduces a piece on the game screen: its picture, its name and one line of what it
// does, over the built board. A tap anywhere or Enter dismisses it. It shows what the scene's
// PieceCardControl says and hands the dismissal back to it. One per game scene.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/render/Sprite.h"

class Image;
class Label;
class PieceCardControl;

class PanelPieceCard : public SingleInstance<PanelPieceCard> {
public:
    // What a card shows for a kind, by board code.
    struct Face {
        int kindCode;
        Sprite picture;
        std::string name;
        std::string line;
    };
    std::vector<Face> faces;
    Ref<GameObject> background;
    Ref<Image> imagePiece;
    Ref<Label> LabelName;
    Ref<Label> LabelLine;

    void Awake() override;
    void Dismiss();
    bool IsShown() const { return background && background->ActiveSelf(); }

private:
    void Refresh();
    Ref<PieceCardControl> cards;
};
