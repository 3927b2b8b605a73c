#pragma once
// The pictures of the first seconds after launch (the splash and the home screen at the default
// window size), drawn by their generators and written as a picture pack the game maps at start-up.
#include <string>

namespace PictureBake {
// Plays `frames` frames from launch on the headless backend at width x height, with a scratch data
// directory, and writes every picture drawn to `packPath`.
bool BakeLaunch(const std::string& packPath, int width, int height, int frames, std::string* error);
}  // namespace PictureBake
