// marble-sounds OUTDIR: renders every music track and sound effect of the game and writes each as a
// 16-bit PCM WAV file under OUTDIR (created if missing). The clips are independent, so they render
// in parallel.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "content/audio/AudioCatalog.h"
#include "content/audio/WavFile.h"

namespace {
// Returns the loudest sample's level relative to 32768: a peak of 16384 gives 20 * log10(0.5),
// about -6.0.
double PeakDb(const AudioBuffer& buffer) {
    int peak = 0;
    // Taken as int because the magnitude of -32768 does not fit in int16_t.
    for (int16_t s : buffer.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // An empty or silent buffer has peak 0, whose logarithm is minus infinity; the floor of 1
    // reports about -90.3 instead.
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: marble-sounds OUTDIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path outDir = argv[1];
    std::error_code made;
    // With the error_code overload a failure lands in `made` instead of throwing, and an existing
    // directory is no error.
    std::filesystem::create_directories(outDir, made);
    if (made) {
        std::fprintf(stderr, "marble-sounds: cannot create %s: %s\n", outDir.c_str(), made.message().c_str());
        return 1;
    }

    const auto clips = AllClips();
    std::vector<std::future<AudioBuffer>> renders;
    // The explicit async policy starts each render now; a deferred one would run serially inside
    // get().
    for (const ClipRecipe& clip : clips)
        renders.push_back(std::async(std::launch::async, clip.render));

    int failures = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        // renders[i] belongs to clips[i], so reports keep catalogue order whichever render
        // finishes first.
        const AudioBuffer buffer = renders[i].get();
        const std::string path = (outDir / std::string(clips[i].fileName)).string();
        std::string error;
        if (!WriteWav(path, buffer, error)) {
            std::fprintf(stderr, "marble-sounds: %s\n", error.c_str());
            // One failed write does not stop the rest, but makes the exit code 1.
            ++failures;
            continue;
        }
        std::printf("%-20s %6.2f s  peak %5.1f dBFS\n", std::string(clips[i].fileName).c_str(),
                    buffer.Seconds(), PeakDb(buffer));
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("marble-sounds: %zu clips in %.2f s\n", clips.size() - failures, took);
    return failures == 0 ? 0 : 1;
}
