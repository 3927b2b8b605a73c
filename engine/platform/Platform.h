#pragma once
// Application services of the platform: where packaged assets and the private data directory are, the
// platform's name, and opening a link with the device.
#include <optional>
#include <string>
#include <vector>

namespace Platform {
// Packaged assets (levels, fonts, sounds); defaults to the build's asset folder.
void SetAssetDir(std::string dir);
const std::string& AssetDir();
// The private, writable per-user directory (no trailing separator). Created when set.
void SetDataDir(std::string dir);
const std::string& DataDir();
std::string DefaultDataDir();  // SDL_GetPrefPath of the game
// SDL_GetPlatform(), unless overridden (a stand-in phone build reports "Android").
std::string Name();
void SetNameOverride(std::string name);
// Opens a link with the platform's handler; headless runs only record it.
bool OpenURL(const std::string& url);
void SetLinksEnabled(bool enabled);
const std::vector<std::string>& OpenedURLs();
// Hands a text with a code to the player to pass on: SDL's clipboard on the desktop, the share sheet or
// the clipboard with a link on the code in the browser; headless runs only keep the last text (and
// report it copied). The browser's clipboard answers later: ShareFailedSince tells, once, that the
// last copy was refused after all.
enum class ShareResult { COPIED, LINK_COPIED, SHARE_SHEET, FAILED };
ShareResult Share(const std::string& text, const std::string& code);
bool ShareFailedSince();
const std::string& LastShared();
// Reading the clipboard's text for a paste. The desktop answers at once from SDL's clipboard; the
// browser asks navigator.clipboard and answers a few frames later, or refuses (no permission, no API).
// Headless runs read the text last handed to Share. Poll TakePaste until it has the answer.
struct PasteResult {
    bool ok = false;
    std::string text;   // when ok
    std::string error;  // one line for the player when not
};
void RequestPaste();
// The answer to the last RequestPaste, once; nothing while it is still on its way (or none was asked).
std::optional<PasteResult> TakePaste();
// Asks the device to keep the screen on (the browser's wake lock, where it allows one); elsewhere SDL
// already keeps it on while the game runs.
void KeepScreenAwake(bool awake);
// Tells assistive technology what the screen now shows (the browser page's polite live region);
// elsewhere only the last text is kept, for tests.
void Announce(const std::string& text);
const std::string& LastAnnounced();
}  // namespace Platform
