#pragma once
// The frame clock, sampled once per frame by the runtime: every component sees the same values.
#include <cstdint>

struct Time {
    static float deltaTime;      // seconds of this frame
    static double time;          // seconds since start, sum of frame times
    static uint64_t frameCount;  // frames begun since start
    static int targetFrameRate;  // frames per second the loop aims for
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : 60; }
};
