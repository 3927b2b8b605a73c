// Which renderer the window gets, from the command line's request and the OpenGL driver's own name.
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

// Tables of inputs and expected answers for two functions: UseSoftwareRenderer decides from the
// request and the driver's name, and ParseRendererRequest turns a command line word into a
// request.
TEST(RendererChoice, SoftwareOpenGlIsReplacedUnlessTheCommandLineSaysOtherwise) {
    struct Case {
        RendererRequest request;
        const char* glRenderer;
        bool software;
    };
    // Matching ignores case, as the LLVMPIPE row shows, and may not look for "LLVM" alone, since a
    // hardware driver's name can contain it too. An explicit request wins over the name in both
    // directions.
    const Case cases[] = {
        {RendererRequest::CHOOSE, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererRequest::CHOOSE, "softpipe", true},
        {RendererRequest::CHOOSE, "Software Rasterizer (swrast)", true},
        {RendererRequest::CHOOSE, "LLVMPIPE", true},
        {RendererRequest::CHOOSE, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {RendererRequest::CHOOSE, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {RendererRequest::CHOOSE, "", false},  // not OpenGL (Direct3D, Metal) or unreadable
        {RendererRequest::ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererRequest::SOFTWARE, "NVIDIA GeForce RTX 3060/PCIe/SSE2", true},
        {RendererRequest::SOFTWARE, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UseSoftwareRenderer(c.request, c.glRenderer), c.software)
            << static_cast<int>(c.request) << " '" << c.glRenderer << "'";
}

TEST(RendererChoice, CommandLineWords) {
    EXPECT_EQ(ParseRendererRequest("software"), RendererRequest::SOFTWARE);
    EXPECT_EQ(ParseRendererRequest("accelerated"), RendererRequest::ACCELERATED);
    // An empty or unknown word gives no value rather than CHOOSE, so the caller can tell a bad
    // word from a default.
    EXPECT_EQ(ParseRendererRequest(""), std::nullopt);
    EXPECT_EQ(ParseRendererRequest("opengl"), std::nullopt);
}
