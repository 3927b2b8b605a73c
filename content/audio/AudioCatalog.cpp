/*
 * Pairs each clip's file name with a function that renders it, in one constant table that AllClips
 * hands out. The function templates bind an enum value into a function without arguments, so
 * music, effects and stone clips all fit the same pointer type. The name lookups read the same
 * arrays as the table, so the two cannot disagree on spelling.
 */
#include "content/audio/AudioCatalog.h"

#include <array>

#include "content/audio/Music.h"

namespace {
template <MusicIndex I>
AudioBuffer Music() {
    return RenderMusic(I);
}
template <SoundIndex I>
AudioBuffer Sound() {
    return RenderSound(I);
}
template <StoneClip I>
AudioBuffer Stone() {
    return RenderStoneClip(I);
}

constexpr std::array<std::string_view, 2> MUSIC_NAMES = {"music_menu.wav", "music_game.wav"};
// The order must follow the enum's values, because SoundFileName uses the value as an index. Too
// few names would still compile and leave empty entries at the end.
constexpr std::array<std::string_view, SOUND_INDEX_COUNT> SOUND_NAMES = {
    "ball_correct.wav", "ball_fail.wav", "ball_mirror.wav", "click.wav",        "create_element.wav",
    "drop_marble.wav",  "fun_fail.wav",  "fun_finish.wav",  "level_select.wav", "select_marble.wav"};
constexpr std::array<std::string_view, STONE_CLIP_COUNT> STONE_NAMES = {
    "stone_orb_move.wav", "stone_electric.wav", "stone_explosion.wav"};

// Nothing is rendered until a caller invokes a row's function pointer.
constexpr ClipRecipe CLIPS[] = {
    {MUSIC_NAMES[0], true, Music<MusicIndex::MENU>},
    {MUSIC_NAMES[1], true, Music<MusicIndex::GAME>},
    {SOUND_NAMES[0], false, Sound<SoundIndex::BALL_CORRECT>},
    {SOUND_NAMES[1], false, Sound<SoundIndex::BALL_FAIL>},
    {SOUND_NAMES[2], false, Sound<SoundIndex::BALL_MIRROR>},
    {SOUND_NAMES[3], false, Sound<SoundIndex::CLICK>},
    {SOUND_NAMES[4], false, Sound<SoundIndex::CREATE_ELEMENT>},
    {SOUND_NAMES[5], false, Sound<SoundIndex::DROP_MARBLE>},
    {SOUND_NAMES[6], false, Sound<SoundIndex::FUN_FAIL>},
    {SOUND_NAMES[7], false, Sound<SoundIndex::FUN_FINISH>},
    {SOUND_NAMES[8], false, Sound<SoundIndex::LEVEL_SELECT>},
    {SOUND_NAMES[9], false, Sound<SoundIndex::SELECT_MARBLE>},
    {STONE_NAMES[0], false, Stone<StoneClip::ORB_MOVE>},
    {STONE_NAMES[1], false, Stone<StoneClip::ELECTRIC>},
    {STONE_NAMES[2], false, Stone<StoneClip::EXPLOSION>},
};
}  // namespace

std::span<const ClipRecipe> AllClips() {
    return CLIPS;
}

std::string_view MusicFileName(MusicIndex index) {
    // An index past the end throws std::out_of_range.
    return MUSIC_NAMES.at(static_cast<size_t>(index));
}
std::string_view SoundFileName(SoundIndex index) {
    return SOUND_NAMES.at(static_cast<size_t>(index));
}
std::string_view StoneClipFileName(StoneClip clip) {
    return STONE_NAMES.at(static_cast<size_t>(clip));
}
