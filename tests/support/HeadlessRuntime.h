#pragma once
// A headless runtime for tests: offscreen 540x960 (or a given size), fixed 1/60 s frames, a seeded
// generator, a temporary data directory, and a scripted pointer. Every pointer call takes one frame,
// as a replay line does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/backend/Backend.h"

class HeadlessRuntime {
public:
    explicit HeadlessRuntime(int width = 540, int height = 960, uint32_t seed = 12345);
    ~HeadlessRuntime();

    Runtime& runtime() { return *rt; }
    void Frames(int n = 1);
    // Runs frames until pred() holds or maxFrames pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 6000);

    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    // The press ends without a release, as when the window loses focus.
    void CancelPointer();
    void PressWorld(Vec3 world);
    void MoveWorld(Vec3 world);
    void ReleaseWorld(Vec3 world);
    // Press on one frame and release on the next at the centre of the active UI object `name`.
    bool Click(const std::string& name);
    void Key(const std::string& name);
    // Drag in world units: press at `from`, move in `steps` frames, release at `to`.
    void DragWorld(Vec3 from, Vec3 to, int steps = 4);

    const std::string& DataDir() const { return dataDir; }
    bool Screenshot(const std::string& path);
    // The render target as it stands, RGBA rows from the top (nothing is drawn for it).
    std::vector<uint8_t> Pixels();

private:
    void FrameWith(const std::function<void(InputState&)>& edit);
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Runtime> rt;
    std::function<void(InputState&)> nextEdit;
    Vec2 pointer;
    bool held = false;
    std::string dataDir;
};

// Where test artefacts (screenshots) go: build/<preset>/test-output.
std::string TestOutputPath(const std::string& name);
