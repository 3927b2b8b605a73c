#pragma once
// A sound loaded from a WAV file of the packaged assets. The device-specific data (a mixer chunk, or
// for a streamed sound the file's layout) is created by the audio device that loaded it.
#include <memory>
#include <string>

struct AudioClipData {
    std::string name;
    std::string path;
    float lengthSeconds = 0;
    std::shared_ptr<void> native;  // device data; empty on the headless device
    bool streamed = false;         // played from the file as it goes, never held in memory whole
};

using AudioClip = std::shared_ptr<const AudioClipData>;
