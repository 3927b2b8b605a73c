#pragma once

// SDL's large blocks (the window's framebuffer, the pixels of every software texture) are mapped with
// their pages faulted in by one call. Touched page by page fresh pages cost about 1 ms per MB on the
// virtual machines we run on, populated in one call 0.6 ms; the first frame makes several full-screen
// pictures. Call before SDL_Init. Blocks SDL took before keep their allocator.
namespace SdlMemory {
void Install();
}  // namespace SdlMemory
