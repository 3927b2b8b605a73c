#include "engine/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <functional>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Profile.h"
#include "engine/SignalHooks.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/OsServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

float Time::deltaTime = 0;
double Time::time = 0;
uint64_t Time::frameCount = 0;
int Time::targetFrameRate = 60;

namespace {
// Set for the lifetime of the one Runtime; the static accessors read it, and the constructor
// asserts that it is null.
Runtime* current = nullptr;
}  // namespace

Runtime::Runtime(Backend& b, RuntimeOptions o) : backend(b), options(o) {
    assert(!current && "one runtime at a time");
    current = this;
    Time::deltaTime = 0;
    Time::time = 0;
    Time::frameCount = 0;
    Time::targetFrameRate = 60;
    renderSystem = std::make_unique<RenderSystem>(*this);
    audioSystem = std::make_unique<AudioSystem>(backend.Audio());
}

Runtime::~Runtime() {
    // Everything goes, persistent objects included, with their OnDestroy hooks.
    for (auto* set : {&active, &persistent})
        for (auto& o : set->objects)
            MarkDestroyed(o.get());
    // MarkDestroyed does not raise this flag itself, and without it FlushDestroyed returns at
    // once.
    destroyPending = true;
    // Runs while the renderer, the audio and the current pointer still exist, so OnDestroy hooks
    // can reach them through the runtime.
    FlushDestroyed();
    renderSystem.reset();
    audioSystem.reset();
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime");
    return *current;
}
// Returns null when no runtime exists, where Current asserts.
Runtime* Runtime::Instance() {
    return current;
}

// Marks the object, its components and its whole subtree. An object that is already dead ends the
// recursion, so marking twice is harmless. Callers must set destroyPending for the freeing to
// follow.
void Runtime::MarkDestroyed(GameObject* o) {
    if (!o->LifeTokenOf()->alive) return;
    o->LifeTokenOf()->alive = false;
    for (auto& c : o->Components()) {
        c->LifeTokenOf()->alive = false;
        c->sequences.Abandon();
    }
    for (Transform* child : o->transform.Children())
        MarkDestroyed(&child->Owner());
}

void Runtime::RegisterScene(int index, std::string name, SceneBuilder builder) {
    builders[index] = {std::move(name), std::move(builder)};
}

// Only one request is remembered: asking for scene 2 and then scene 3 within a frame loads just
// scene 3.
void Runtime::LoadScene(int index) {
    if (!builders.count(index)) {
        Log::Error("LoadScene: no scene " + std::to_string(index));
        return;
    }
    // Building or awakening objects (a scene's or a template's) must not see them destroyed under it.
    if (inFrame || loadingScene || constructionDepth > 0 || !pendingAwake.empty())
        pendingScene = index;
    else
        PerformSceneLoad(index);
}

int Runtime::SubscribeSceneLoaded(std::function<void(int)> handler) {
    const int id = nextSubscription++;
    sceneLoadedHandlers[id] = std::move(handler);
    return id;
}
void Runtime::UnsubscribeSceneLoaded(int subscription) {
    sceneLoadedHandlers.erase(subscription);
}

// Every id but the persistent one maps to the active set, whose id changes with each load.
Runtime::SceneData& Runtime::SceneFor(int id) {
    return id == persistent.id ? persistent : active;
}

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    // A child joins its parent's scene, so something created under a persistent object survives
    // scene loads too.
    raw->sceneId = parent ? parent->Owner().sceneId : active.id;
    SceneFor(raw->sceneId).objects.push_back(std::move(obj));
    if (parent) raw->transform.SetParent(parent, false);
    return raw;
}

// Components added by the build function wait for EndConstruction, so their Awake sees the
// finished object with its position and rotation set. Inside another construction they wait for
// the outermost one, and the returned object is then not awake yet.
GameObject* Runtime::Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
    BeginConstruction();
    GameObject* obj = CreateObject(t.name, parent);
    obj->transform.SetPosition(position);
    obj->transform.SetRotation(rotation);
    if (t.build) t.build(*obj);
    EndConstruction();
    return obj;
}

void Runtime::OnComponentAdded(Component* c) {
    components.push_back(c);
    if (constructionDepth > 0) {
        pendingAwake.push_back(c);
    } else {
        // Set before the call, so an Awake that triggers another drain of the queue cannot run
        // twice.
        c->awoken = true;
        c->Awake();
    }
}

void Runtime::EndConstruction() {
    // Nested constructions only count down; the outermost one wakes the queue.
    if (--constructionDepth > 0) return;
    // Awake may build more objects; they join the queue.
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* c = pendingAwake[i];
        // An Awake that instantiates a template drains this same queue from index 0: the flag
        // skips those already woken, the inner call wakes the rest and clears the list, and the
        // outer loop then finds it empty.
        if (c->awoken || !c->IsAlive()) continue;
        c->awoken = true;
        c->Awake();
    }
    pendingAwake.clear();
}

// Detaching an object (no parent) leaves it in the scene it was in.
void Runtime::OnObjectReparented(GameObject* object) {
    Transform* p = object->transform.Parent();
    if (p && p->Owner().sceneId != object->sceneId) MoveToScene(object, p->Owner().sceneId);
}

void Runtime::MoveToScene(GameObject* object, int sceneId) {
    if (object->sceneId != sceneId) {
        SceneData& from = SceneFor(object->sceneId);
        SceneData& to = SceneFor(sceneId);
        auto it = std::find_if(from.objects.begin(), from.objects.end(),
                               [&](auto& u) { return u.get() == object; });
        if (it != from.objects.end()) {
            // Only ownership moves; the object's address stays the same, so pointers to it remain
            // valid. The emptied slot is erased right after.
            to.objects.push_back(std::move(*it));
            from.objects.erase(it);
        }
        object->sceneId = sceneId;
    }
    for (Transform* child : object->transform.Children())
        MoveToScene(&child->Owner(), sceneId);
}

void Runtime::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        // The Ref goes empty if the object dies earlier, and the entry is then dropped. With a
        // delay of 2 at time 3 the object goes in the first frame whose time reaches 5.
        delayedDestroys.push_back({Ref<GameObject>(object), Time::time + delay});
        return;
    }
    MarkDestroyed(object);
    destroyPending = true;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, starting at its root, because a persistent child under a scene object
    // would lose its parent at the next load.
    Transform* root = &object->transform;
    while (root->Parent())
        root = root->Parent();
    MoveToScene(&root->Owner(), persistent.id);
}

GameObject* Runtime::FindObject(const std::string& name) const {
    // Persistent objects are searched first and win when names clash; inactive objects are not
    // found.
    for (const auto* set : {&persistent, &active})
        for (const auto& o : set->objects)
            if (!o->IsDestroyed() && o->name == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto* set : {&persistent, &active})
        for (const auto& o : set->objects)
            if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

// Includes objects marked destroyed but not flushed yet, which AllObjects leaves out.
int Runtime::ObjectCount() const {
    return static_cast<int>(persistent.objects.size() + active.objects.size());
}

void Runtime::ScheduleInvoke(Component* owner, float delay, std::function<void()> fn) {
    // The order number records when the call was scheduled and decides the sequence among calls
    // that fall due in the same frame.
    invocations.push_back({Ref<Component>(owner), Time::time + delay, invocationOrder++, std::move(fn)});
}

void Runtime::RunStarts() {
    // Starts may create components that are started in the same pass.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // A component skipped because its object is inactive keeps started false, so it gets its
        // Start in a later frame once the object is active.
        if (!c || c->started || !c->IsAlive() || !c->awoken) continue;
        if (!c->gameObject().ActiveInHierarchy()) continue;
        c->started = true;
        c->Start();
    }
}

void Runtime::FlushDestroyed() {
    while (destroyPending) {
        destroyPending = false;
        // Post-order over the hierarchy so children hear OnDestroy before their parent.
        std::vector<GameObject*> order;
        // Live objects are walked too, since a destroyed one may sit under a live parent. For A >
        // B > C with B destroyed, the order is C, B, and A stays.
        std::function<void(GameObject*)> visit = [&](GameObject* o) {
            for (Transform* child : o->transform.Children())
                visit(&child->Owner());
            if (o->IsDestroyed()) order.push_back(o);
        };
        for (auto* set : {&persistent, &active}) {
            std::vector<GameObject*> roots;
            for (auto& o : set->objects)
                if (!o->transform.Parent()) roots.push_back(o.get());
            for (GameObject* r : roots)
                visit(r);
        }
        // All hooks of this pass run before anything is unlinked or freed, so an OnDestroy can
        // still look at its parent and children.
        for (GameObject* o : order)
            for (auto& c : o->components) {
                c->sequences.StopAll();
                c->OnDestroy();
            }
        // OnDestroy may have destroyed more; those are handled in the next pass, so only this pass's
        // objects are unlinked and freed here.
        const std::unordered_set<const GameObject*> freed(order.begin(), order.end());
        for (GameObject* o : order) {
            if (Transform* p = o->transform.Parent()) {
                auto& sib = p->children;
                sib.erase(std::remove(sib.begin(), sib.end(), &o->transform), sib.end());
                o->transform.parent = nullptr;
            }
            for (Transform* child : o->transform.children)
                child->parent = nullptr;
            o->transform.children.clear();
        }
        // Must come before the objects are freed, because it reads the owner from each component.
        for (auto& c : components)
            if (c && freed.count(c->owner)) c = nullptr;
        for (auto* set : {&persistent, &active}) {
            auto& objs = set->objects;
            objs.erase(
                std::remove_if(objs.begin(), objs.end(), [&](auto& u) { return freed.count(u.get()) != 0; }),
                objs.end());
        }
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
    }
}

void Runtime::PerformSceneLoad(int index) {
    // While this is set, a LoadScene from a hook, the builder, an Awake or a handler is deferred
    // instead of starting a load inside this one.
    loadingScene = true;
    for (auto& o : active.objects)
        MarkDestroyed(o.get());
    destroyPending = true;
    FlushDestroyed();
    active.id = nextSceneId++;
    activeSceneIndex = index;
    // Holds back every Awake until the builder has finished, so an Awake can find any object of
    // the new scene.
    BeginConstruction();
    builders[index].second();
    EndConstruction();
    // Handlers may unsubscribe while being called.
    auto handlers = sceneLoadedHandlers;
    for (auto& [id, fn] : handlers)
        if (sceneLoadedHandlers.count(id)) fn(index);
    loadingScene = false;
    redrawRequested = true;
    // The old scene's pictures go before the new scene draws its own, so the two never add up; the
    // freed memory is handed back rather than kept mapped.
    renderSystem->ClearCache();
    Os::ReleaseFreeMemory();
}

Vec2 Runtime::ScreenSize() const {
    return backend.OutputSize();
}

void Runtime::Tick() {
    // Input comes first, on the clock of the frames played so far: a replay's screenshot and dump lines
    // see the state and frame count after the last frame.
    Profile::FrameBegin();
    input.BeginFrame();
    const bool quitBefore = quitRequested;
    if (inputSource)
        inputSource(input);
    else
        backend.PollEvents(input);
    input.NoteInputMode();
    if (input.quit) quitRequested = true;
    // A quit from the input (the window closed, the script is over) ends the run before this frame, so
    // a replay runs exactly the frames its script lists and a recording ends where the game ended.
    if (quitRequested && !quitBefore) return;
    for (auto& observer : inputObservers)
        observer(input);

    inFrame = true;
    ++Time::frameCount;
    const float fixed = 1.0f / static_cast<float>(Time::targetFrameRate);
    static uint64_t lastTicks = SDL_GetPerformanceCounter();
    const uint64_t now = SDL_GetPerformanceCounter();
    float measured = static_cast<float>(static_cast<double>(now - lastTicks) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    lastTicks = now;
    if (options.fixedStep || backend.IsHeadless() || Time::frameCount == 1) measured = fixed;
    // A stall must not teleport things; an idle sleep (up to 0.2 s) still counts in full for timed waits.
    Time::deltaTime = std::min(measured, 0.25f);
    Time::time += Time::deltaTime;

    UiEventSystem::Process(*this, input);

    RunStarts();
    const size_t updateCount = components.size();
    for (size_t i = 0; i < updateCount && i < components.size(); ++i) {
        Component* c = components[i];
        if (!c || !c->started || !c->enabled || !c->IsAlive()) continue;
        if (!c->gameObject().ActiveInHierarchy()) continue;
        c->Update();
    }

    const size_t seqCount = components.size();
    for (size_t i = 0; i < seqCount && i < components.size(); ++i) {
        Component* c = components[i];
        if (!c || !c->IsAlive() || c->sequences.Empty()) continue;
        if (!c->gameObject().ActiveInHierarchy()) continue;
        c->sequences.Resume(Time::deltaTime, Time::frameCount);
    }

    if (!invocations.empty()) {
        std::vector<Invocation> due;
        auto keep = std::stable_partition(invocations.begin(), invocations.end(),
                                          [](const Invocation& inv) { return inv.at > Time::time + 1e-6; });
        std::move(keep, invocations.end(), std::back_inserter(due));
        invocations.erase(keep, invocations.end());
        std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.order < b.order; });
        for (auto& inv : due)
            if (inv.owner) inv.fn();
    }
    if (!delayedDestroys.empty()) {
        std::vector<DelayedDestroy> keepList;
        for (auto& d : delayedDestroys) {
            if (!d.object) continue;
            if (d.at <= Time::time + 1e-6)
                Destroy(d.object.Get(), 0);
            else
                keepList.push_back(d);
        }
        delayedDestroys = std::move(keepList);
    }

    FlushDestroyed();
    if (pendingScene >= 0) {
        const int index = pendingScene;
        pendingScene = -1;
        PerformSceneLoad(index);
    }
    inFrame = false;
    Profile::Mark("update");
    RenderFrame();
}

void Runtime::RenderFrame() {
    if (backend.IsHeadless()) return;  // headless renders on demand (screenshots)
    // Nothing seen, nothing drawn; the loop idles until an event (the page's resize as the phone turns
    // upright again) and then repaints everything.
    if (!backend.Shown()) {
        unseen = true;
        stillFrames = 2;
        awake = awakeRequested = false;
        return;
    }
    if (input.resized || unseen) renderSystem->Invalidate();
    renderSystem->Build();
    Profile::Mark("build");
    // A picture that did not change, with no input, needs no drawing and no present: the loop may then
    // sleep until an event arrives (see Run), so an idle menu costs next to nothing.
    const bool inputActivity = input.pointerDown || input.pointerUp || input.anyKeyDown || input.resized ||
                               unseen || !(input.pointer == lastPointer) ||
                               (input.pointerHeld && !input.pointerUp);
    lastPointer = input.pointer;
    unseen = false;
    const uint64_t fingerprint = renderSystem->LastFingerprint();
    if (fingerprint == lastFingerprint && !inputActivity && !redrawRequested)
        ++stillFrames;
    else
        stillFrames = 0;
    lastFingerprint = fingerprint;
    redrawRequested = false;
    awake = awakeRequested;
    awakeRequested = false;
    // Pictures left for the next frames keep the loop going until they are drawn.
    if (renderSystem->PicturesDeferred()) {
        redrawRequested = true;
        awake = true;
    }
    if (stillFrames < 2) {
        renderSystem->Draw();
        Profile::Mark("draw");
        backend.Present();
        Profile::FramePresented();
    }
}

bool Runtime::SaveScreenshot(const std::string& path, std::string* error) {
    // Draws on its own, outside the frame loop, so it works headless and when still frames are
    // being skipped.
    renderSystem->Render();
    return renderSystem->SavePng(path, error);
}

int Runtime::Run(const std::function<bool()>& keepRunning) {
    SignalHooks::Install();
    while (!quitRequested && (!keepRunning || keepRunning())) {
        Tick();
        SignalHooks::Service(*this);
        if (!backend.IsHeadless()) backend.WaitForNextFrame(1.0 / Time::targetFrameRate, IsIdle());
    }
    Profile::Report();
    return 0;
}
