#pragma once
// The difficulty curve of one world as a picture: the design figure of each level as a line over the
// badge bands, the mean of each block of five levels as a bar, tick numbers drawn by a small pixel font.
#include <vector>

#include "engine/render/Pixmap.h"

// designs: one per level, in level order (infinite for a level without solution: drawn at the top);
// top: the design the picture's top edge stands for.
Pixmap DrawCurve(const std::vector<double>& designs, double top);
