// SDL's allocations once the window backend routes its large blocks to their own mappings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/SdlMemory.h"

TEST(SdlMemory, LargeAndSmallBlocksKeepTheirBytesThroughReallocAndFree) {
    SdlMemory::Install();
    // Sizes on both sides of where blocks get their own mapping, grown and shrunk across it.
    for (const size_t from : {size_t{100}, size_t{70000}, size_t{2073600}}) {
        for (const size_t to : {size_t{50}, size_t{65536}, size_t{3000000}}) {
            auto* p = static_cast<unsigned char*>(SDL_malloc(from));
            ASSERT_NE(p, nullptr);
            for (size_t i = 0; i < from; ++i)
                p[i] = static_cast<unsigned char>(i * 7);
            auto* q = static_cast<unsigned char*>(SDL_realloc(p, to));
            ASSERT_NE(q, nullptr);
            for (size_t i = 0; i < std::min(from, to); ++i)
                ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << from << " -> " << to << " at " << i;
            std::memset(q, 1, to);
            SDL_free(q);
        }
    }
    auto* z = static_cast<unsigned char*>(SDL_calloc(540 * 960, 4));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(z, z + 540 * 960 * 4), std::vector<unsigned char>(540 * 960 * 4, 0));
    SDL_free(z);
    SDL_free(nullptr);
}

TEST(SdlMemory, BlocksTakenBeforeInstallingAreStillFreed) {
    // SDL's own allocator is the C library's: blocks it handed out earlier must go back there.
    void* early = std::malloc(300000);
    void* small = std::malloc(16);
    SdlMemory::Install();
    SDL_free(early);
    void* grown = SDL_realloc(small, 500000);
    ASSERT_NE(grown, nullptr);
    SDL_free(grown);
}
