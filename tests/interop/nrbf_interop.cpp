// Our side of the interop check (run.sh): the same named states as MarbleElements.cs, written with our
// serializer, and a dump of any save file in the same text form the C# side prints.
//
//   nrbf_interop write DIR         writes every state as DIR/<name>.dat
//   nrbf_interop dump KIND FILE    decodes FILE (KIND dflt, plyr or hnts) and prints it
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "savefile/SaveFileCodec.h"
#include "tests/interop/InteropStates.h"

using namespace QEN;

namespace {

// Puts a list on one line: its name, capacity, size, version and then the items. Capacity and
// version are included because two lists with equal items can still differ there. An empty list
// ends right after the word "items".
template <class T>
std::string DumpList(const char* name, const NetList<T>& list) {
    std::ostringstream out;
    out << name << " capacity " << list.Capacity() << " size " << list.Count() << " version "
        << list.Version() << " items";
    // The cast lets enum and integer lists share this code and prints values without a name as
    // plain numbers, for instance -1.
    for (T item : list)
        out << ' ' << static_cast<int32_t>(item);
    return out.str();
}

// The flags print as 0 or 1, the stream's default for bool. Labels and their order are part of the
// text that gets compared, so a change here needs the same change on the C# side.
std::string Dump(const DefaultData& d) {
    std::ostringstream out;
    out << "QEN.DefaultData\n"
        << "VERSION " << d.VERSION << '\n'
        << "IS_SOUND_ON " << d.IS_SOUND_ON << '\n'
        << "IS_MUSIC_ON " << d.IS_MUSIC_ON << '\n'
        << "IS_TUTORIAL_SHOWED " << d.IS_TUTORIAL_SHOWED << '\n'
        << "IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED " << d.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED << '\n'
        << "IS_PANEL_INFO_SHOWED " << d.IS_PANEL_INFO_SHOWED << '\n'
        << "RATE_STATUS " << static_cast<int32_t>(d.RATE_STATUS) << '\n'
        << "RATE_SHOW_ELEMENT " << static_cast<int32_t>(d.RATE_SHOW_ELEMENT) << '\n';
    return out.str();
}

std::string Dump(const PlayerData& p) {
    return "QEN.PlayerData\n" + DumpList("ELEMENT_STATUSES", p.ELEMENT_STATUSES) + "\n" +
           DumpList("LEVEL_STATUSES_EARTH", p.LEVEL_STATUSES_EARTH) + "\n" +
           DumpList("LEVEL_STATUSES_WATER", p.LEVEL_STATUSES_WATER) + "\n" +
           DumpList("LEVEL_STATUSES_AIR", p.LEVEL_STATUSES_AIR) + "\n" +
           DumpList("LEVEL_STATUSES_FIRE", p.LEVEL_STATUSES_FIRE) + "\n";
}

std::string Dump(const HintsData& h) {
    return "QEN.HintsData\n" + DumpList("USED_HINTS_EARTH", h.USED_HINTS_EARTH) + "\n" +
           DumpList("USED_HINTS_WATER", h.USED_HINTS_WATER) + "\n" +
           DumpList("USED_HINTS_AIR", h.USED_HINTS_AIR) + "\n" +
           DumpList("USED_HINTS_FIRE", h.USED_HINTS_FIRE) + "\n";
}

// Decodes the bytes as T and prints through the Dump overload for that type. A decoding error goes
// to standard output, in place of the dump, and gives exit code 1.
template <class T>
int DumpFile(const std::vector<uint8_t>& bytes) {
    std::string error;
    const std::optional<T> data = Deserialize<T>(bytes, &error);
    if (!data) {
        std::cout << "ERROR " << error << '\n';
        return 1;
    }
    std::cout << Dump(*data);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "write") {
        for (const auto& [name, state] : InteropStates::All()) {
            // The visitor is instantiated for each record type, so the alternative held by the
            // variant picks the Serialize overload.
            const std::vector<uint8_t> bytes =
                std::visit([](const auto& data) { return Serialize(data); }, state);
            // Binary mode keeps bytes that look like line ends unchanged. The stream creates the
            // file but not its directory, so DIR must exist.
            std::ofstream file(args[1] + "/" + name + ".dat", std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // A failed open also leaves the stream false, so a missing directory ends here too.
            // States written before it stay on disk.
            if (!file) {
                std::cerr << "cannot write " << name << '\n';
                return 1;
            }
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "dump") {
        std::ifstream file(args[2], std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A file that
        // cannot be opened gives an empty vector, which then goes to the decoder.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        if (args[1] == "dflt") return DumpFile<DefaultData>(bytes);
        if (args[1] == "plyr") return DumpFile<PlayerData>(bytes);
        if (args[1] == "hnts") return DumpFile<HintsData>(bytes);
    }
    // Reached on a wrong argument count, an unknown command or an unknown KIND; exit code 2 tells
    // these from a failed write or decode.
    std::cerr << "usage: nrbf_interop write DIR | dump dflt|plyr|hnts FILE\n";
    return 2;
}
