#include "content/art/UiArt.h"

#include "content/art/ArtKit.h"

Pixmap DrawIcon(Icon, int s) {
    return Pixmap::Blank(s, s);
}
Pixmap DrawButton(int w, int h, bool) {
    return Pixmap::Blank(w, h);
}
Pixmap DrawElementIcon(ElementTypes, int s) {
    return Pixmap::Blank(s, s);
}
Pixmap DrawPointingHand(int s) {
    return Pixmap::Blank(s, s);
}
Pixmap DrawDifficultyBadge(Difficulty, int w, int h) {
    return Pixmap::Blank(w, h);
}
Pixmap DrawPanel(int w, int h) {
    return Pixmap::Blank(w, h);
}
Pixmap DrawLevelButton(LevelStatus, int s) {
    return Pixmap::Blank(s, s);
}
Pixmap DrawGlowOrb(int s) {
    return Pixmap::Blank(s, s);
}
