#pragma once
// Whether the player's progress is safe, as the player is told it: readable (every save file and the
// store behind them could be read at start-up), writable (every change so far has reached the disk or
// the store) and the one line shown on screen while either is not so. A file that could not be read is
// never written for the rest of the run, so unreadable stays until the game restarts; unsaved clears
// as soon as a later save gets everything through.
#include <optional>
#include <set>
#include <string>

namespace QEN {

class StorageStatus {
public:
    static constexpr const char* UNREADABLE_MESSAGE =
        "Saved progress could not be read \u2014 playing without saving";
    static constexpr const char* UNSAVED_MESSAGE = "Progress could not be saved \u2014 will retry";

    bool Readable() const { return unreadable.empty(); }
    bool Writable() const { return Readable() && !unsaved && !writeBackFailed; }
    std::optional<std::string> Message() const;

    // `what`: a save file's name, or the store as a whole.
    void Unreadable(const std::string& what) { unreadable.insert(what); }
    // Some change is held in memory only, waiting for the next save to retry it.
    void Unsaved(bool held) { unsaved = held; }
    // How the last write-back from the data directory to the store behind it went.
    void WriteBack(bool stored) { writeBackFailed = !stored; }
    bool WriteBackFailed() const { return writeBackFailed; }

private:
    std::set<std::string> unreadable;
    bool unsaved = false;
    bool writeBackFailed = false;
};

}  // namespace QEN
