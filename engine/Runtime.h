#pragma once
// The frame loop and the owner of every scene object. One frame (Tick):
//   1. input: backend events (or the replay script), passed to the input observers; a quit asked for
//      here (the window closed, the script ended) ends the run before the frame begins
//   2. clock: frameCount + 1, deltaTime (fixed 1/60 s headless or when replaying/recording), time
//   3. UI pointer handling (button clicks)
//   4. Start of every component not started yet whose object is active (repeated for ones created here)
//   5. Update of every started, enabled component of an active object, in creation order
//   6. sequences of every component whose object is active, then delayed calls and delayed destruction
//      that are due
//   7. deferred destruction: OnDestroy children first, then the objects are freed
//   8. a requested scene load: the old scene's objects are destroyed, the builder runs, Awakes run,
//      the loaded notification fires
//   9. render and present (headless: only when a screenshot is asked for)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/backend/Backend.h"

class RenderSystem;
class AudioSystem;
class Camera;

struct RuntimeOptions {
    bool fixedStep = false;  // use exactly 1 / targetFrameRate per frame
    bool idleWait = true;    // sleep while nothing changes on screen (window backend)
};

class Runtime {
public:
    Runtime(Backend& backend, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* Instance();

    // Scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // Replaces the current scene at the end of the frame (at once when no frame is running; asked for
    // while a scene or a template is being built, at the end of the next frame).
    void LoadScene(int index);
    int ActiveSceneIndex() const { return activeSceneIndex; }
    bool HasScene(int index) const { return builders.count(index) != 0; }
    int SubscribeSceneLoaded(std::function<void(int)> handler);
    void UnsubscribeSceneLoaded(int subscription);

    // Frames
    void Tick();
    int Run(const std::function<bool()>& keepRunning = {});  // until Quit() or the window closes
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // A frame whose input comes from somewhere other than the backend (replay, tests).
    void SetInputSource(std::function<void(InputState&)> source) { inputSource = std::move(source); }
    void AddInputObserver(std::function<void(const InputState&)> observer) {
        inputObservers.push_back(std::move(observer));
    }
    const InputState& CurrentInput() const { return input; }
    void UseKey(std::string_view keyName) { input.keysUsed.emplace_back(keyName); }
    bool FixedStep() const { return options.fixedStep; }
    void SetFixedStep(bool fixed) { options.fixedStep = fixed; }
    // Something will change on screen without input (a sequence, an animation): do not idle.
    void RequestRedraw() { redrawRequested = true; }
    // An animation runs that changes the picture now and then, not every frame: keep the frames coming
    // at the frame rate, but draw only those whose picture changed.
    void KeepAwake() { awakeRequested = true; }
    // The last frames drew the same picture with no input and nothing asked to stay awake: the loop
    // sleeps until an event (or a short timeout that keeps timed waits going).
    bool IsIdle() const { return stillFrames >= 2 && !awake; }

    // Objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent);
    void Destroy(GameObject* object, float delay);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* FindObject(const std::string& name) const;
    const std::vector<Component*>& AllComponents() const { return components; }
    std::vector<GameObject*> AllObjects() const;  // creation order, persistent ones included
    int ObjectCount() const;

    Backend& GetBackend() { return backend; }
    RenderSystem& Renderer() { return *renderSystem; }
    AudioSystem& Audio() { return *audioSystem; }
    Vec2 ScreenSize() const;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    // Called by GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnObjectReparented(GameObject* object);
    void ScheduleInvoke(Component* owner, float delay, std::function<void()> fn);

private:
    struct SceneData {
        int id = 0;
        std::vector<std::unique_ptr<GameObject>> objects;
    };
    // Refs empty and sequences halt at once; OnDestroy and freeing wait for FlushDestroyed.
    static void MarkDestroyed(GameObject* object);
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();
    void RunStarts();
    void FlushDestroyed();
    void PerformSceneLoad(int index);
    void RenderFrame();
    SceneData& SceneFor(int id);
    void MoveToScene(GameObject* object, int sceneId);

    Backend& backend;
    RuntimeOptions options;
    std::unique_ptr<RenderSystem> renderSystem;
    std::unique_ptr<AudioSystem> audioSystem;
    std::map<int, std::pair<std::string, SceneBuilder>> builders;
    SceneData persistent{0, {}};
    SceneData active{1, {}};
    int nextSceneId = 2;
    int activeSceneIndex = -1;
    int pendingScene = -1;
    bool inFrame = false;
    bool loadingScene = false;
    bool quitRequested = false;
    bool redrawRequested = true;
    uint64_t lastFingerprint = 0;
    int stillFrames = 0;
    bool awakeRequested = false;
    bool awake = false;   // asked for in the last frame
    bool unseen = false;  // frames went undrawn while the picture could not be seen
    Vec2 lastPointer;
    std::vector<Component*> components;  // creation order; null once destroyed
    std::vector<Component*> pendingAwake;
    int constructionDepth = 0;
    bool destroyPending = false;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    struct Invocation {
        Ref<Component> owner;
        double at;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Invocation> invocations;
    uint64_t invocationOrder = 0;
    std::map<int, std::function<void(int)>> sceneLoadedHandlers;
    int nextSubscription = 1;
    std::function<void(InputState&)> inputSource;
    std::vector<std::function<void(const InputState&)>> inputObservers;
    InputState input;
};

template <class T>
T* FindFirst() {
    for (Component* c : Runtime::Current().AllComponents()) {
        if (!c || !c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().ActiveInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Runtime::Current().AllComponents()) {
        if (!c || !c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().ActiveInHierarchy()))
            out.push_back(t);
    }
    return out;
}
