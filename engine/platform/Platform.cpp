/*
 * Holds the directories, switches and last texts as process-wide state and forwards requests to
 * SDL or, in the browser build, to functions of the page. With linksEnabled off, OpenURL and Share
 * record their argument and report success without reaching the system, and a desktop paste
 * returns the last shared text. A paste takes two steps joined by PendingPaste: RequestPaste
 * clears or fills it, TakePaste empties it. The data directory is settled by SetDataDir or,
 * failing that, by the first DataDir call.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/Log.h"

#if defined(__EMSCRIPTEN__)
extern "C" void marble_web_keep_awake(int awake);                     // web/library.js
extern "C" void marble_web_announce(const char* text);                // web/library.js
extern "C" int marble_web_share(const char* text, const char* code);  // web/library.js
extern "C" int marble_web_share_failed();                             // web/library.js
extern "C" void marble_web_paste_request();                           // web/library.js
extern "C" char* marble_web_paste_take();                             // web/library.js
#endif

namespace {
std::string assetDir = MARBLE_DEFAULT_ASSET_DIR;
std::string dataDir;
std::string nameOverride;
bool linksEnabled = true;
std::vector<std::string> opened;
std::string& LastAnnouncedText() {
    static std::string text;
    return text;
}
std::string& LastSharedText() {
    static std::string text;
    return text;
}
std::optional<Platform::PasteResult>& PendingPaste() {
    static std::optional<Platform::PasteResult> answer;
    return answer;
}
}  // namespace

namespace Platform {
void SetAssetDir(std::string dir) {
    assetDir = std::move(dir);
}
const std::string& AssetDir() {
    return assetDir;
}

void SetDataDir(std::string dir) {
    // Stopping at one character keeps a root path whole: "save//" becomes "save", while "/" stays
    // "/".
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged and the path is kept, so callers learn nothing of it from here.
    if (ec) Log::Error("Data directory " + dir + ": " + ec.message());
    dataDir = std::move(dir);
}

const std::string& DataDir() {
    // An empty string means none was chosen yet. Call SetDataDir before the first DataDir, or the
    // default directory is created as well.
    if (dataDir.empty()) SetDataDir(DefaultDataDir());
    return dataDir;
}

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("QEN", "MarbleElements");
    // Without a preference path the data goes into a folder relative to the working directory.
    if (!pref) return "./data";
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

std::string Name() {
    return nameOverride.empty() ? std::string(SDL_GetPlatform()) : nameOverride;
}
void SetNameOverride(std::string name) {
    nameOverride = std::move(name);
}

void SetLinksEnabled(bool enabled) {
    linksEnabled = enabled;
}

bool OpenURL(const std::string& url) {
    // Recorded before the attempt, so OpenedURLs also lists links that were disabled or failed to
    // open.
    opened.push_back(url);
    if (!linksEnabled) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Could not open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

ShareResult Share(const std::string& text, const std::string& code) {
    LastSharedText() = text;
    if (!linksEnabled) return ShareResult::COPIED;
#if defined(__EMSCRIPTEN__)
    switch (marble_web_share(text.c_str(), code.c_str())) {
        case 1:
            return ShareResult::SHARE_SHEET;
        case 2:
            return ShareResult::LINK_COPIED;
        default:
            return ShareResult::FAILED;
    }
#else
    (void)code;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
        return ShareResult::FAILED;
    }
    return ShareResult::COPIED;
#endif
}

bool ShareFailedSince() {
#if defined(__EMSCRIPTEN__)
    return marble_web_share_failed() != 0;
#else
    return false;
#endif
}

const std::string& LastShared() {
    return LastSharedText();
}

void RequestPaste() {
#if defined(__EMSCRIPTEN__)
    // Drops an answer nobody collected, so that TakePaste cannot return it for the new request.
    PendingPaste().reset();
    marble_web_paste_request();
#else
    if (!linksEnabled) {
        PendingPaste() = PasteResult{true, LastSharedText(), {}};
        return;
    }
    // SDL gives an empty text, not a null, when the clipboard holds none.
    char* text = SDL_GetClipboardText();
    if (!text || !*text) {
        PendingPaste() = PasteResult{false, {}, "The clipboard holds no text"};
    } else {
        PendingPaste() = PasteResult{true, text, {}};
    }
    // SDL allocated the text, so SDL must free it, and only after PasteResult has copied it.
    SDL_free(text);
#endif
}

std::optional<PasteResult> TakePaste() {
#if defined(__EMSCRIPTEN__)
    // The page's answer: '+' and the text, or '-' and why it was refused.
    if (char* answer = marble_web_paste_take()) {
        const std::string line = answer;
        std::free(answer);  // NOLINT(cppcoreguidelines-no-malloc): allocated by the JavaScript side
        // The first character is the verdict and the rest the message: "+abc" gives the text
        // "abc", "-denied" the error "denied". An empty answer counts as refused, with an empty
        // error.
        if (!line.empty() && line[0] == '+')
            PendingPaste() = PasteResult{true, line.substr(1), {}};
        else
            PendingPaste() = PasteResult{false, {}, line.empty() ? std::string() : line.substr(1)};
    }
#endif
    // Moves the answer out and leaves the slot empty, so a second call returns nothing until
    // another answer arrives.
    return std::exchange(PendingPaste(), std::nullopt);
}

const std::vector<std::string>& OpenedURLs() {
    return opened;
}

void Announce(const std::string& text) {
    LastAnnouncedText() = text;
#if defined(__EMSCRIPTEN__)
    marble_web_announce(text.c_str());
#endif
}

const std::string& LastAnnounced() {
    return LastAnnouncedText();
}

void KeepScreenAwake(bool awake) {
#if defined(__EMSCRIPTEN__)
    marble_web_keep_awake(awake ? 1 : 0);
#else
    (void)awake;
#endif
}
}  // namespace Platform
