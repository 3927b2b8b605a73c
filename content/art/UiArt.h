#pragma once
// The interface's pictures, drawn by code at the pixel size they occupy. Glyphs are white shapes on
// clear ground, to be tinted by the image that shows them; emblems, buttons and panels carry their
// own colours. Every generator returns a picture of exactly the requested size.
#include "core/Enums.h"
#include "engine/render/Pixmap.h"

// The white glyphs of the HUD, the popups and the menus.
enum class Icon {
    PLAY,       // triangle
    RESTART,    // circular arrow
    HINT,       // light bulb
    SOLUTION,   // eye
    BACK,       // arrow to the left
    SOUND_ON,   // speaker with waves
    SOUND_OFF,  // speaker struck through
    LOCK,
    CHECK,
    SKIP,  // double arrow
    INFO,  // i in a ring
    STAR,
    SHARE,     // three linked dots
    CALENDAR,  // a month page
};
inline constexpr int ICON_COUNT = 14;

Pixmap DrawIcon(Icon icon, int sizePx);

// A rounded button face; `highlighted` adds a soft glow and a brighter top, for the enabled Play.
Pixmap DrawButton(int widthPx, int heightPx, bool highlighted);

// The emblem of an element world, in its own colours (beautiful at about 256 px).
Pixmap DrawElementIcon(ElementTypes element, int sizePx);

// A hand pointing up with the index finger (the fingertip at the top centre), for the tutorial and
// the help finger.
Pixmap DrawPointingHand(int sizePx);

// A pill showing the difficulty by colour and one to three pips (the caption is the engine's text).
Pixmap DrawDifficultyBadge(Difficulty level, int widthPx, int heightPx);

// A popup or menu panel: rounded, dark glass with a soft shadow inside the picture's margin.
Pixmap DrawPanel(int widthPx, int heightPx);

// The face of a level button by status; current and completed faces leave the middle free for the
// level number, locked shows a lock and skipped the skip arrows.
// The Fun level's fail popup: a face that winks and sticks its tongue out.
Pixmap DrawMockingFace(int sizePx);
Pixmap DrawLevelButton(LevelStatus status, int sizePx);

// A glowing orb of light for the stone creation animation.
Pixmap DrawGlowOrb(int sizePx);

// The keyboard's focus on a button: a warm glowing rounded frame around the whole picture.
Pixmap DrawFocusFrame(int widthPx, int heightPx);

// A plain rounded white frame inside the picture (tinted by its image): one button of a grid marked.
Pixmap DrawOutline(int widthPx, int heightPx);
