#pragma once
// Which SDL renderer the window gets. An OpenGL driver that rasterises on the CPU (Mesa's llvmpipe,
// softpipe, swrast) makes SDL's "accelerated" renderer several times dearer than SDL's own software
// renderer, which then takes its place unless the command line asks otherwise. Not in the browser: its
// canvas keeps the WebGL context it gave first (SdlBackend).
#include <optional>
#include <string_view>

enum class RendererRequest { CHOOSE, SOFTWARE, ACCELERATED };

// "software" or "accelerated"; nothing for any other text.
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);
// Whether the GL_RENDERER text names a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);
// Whether to replace an accelerated renderer whose OpenGL driver reports `glRenderer` ("" when it is
// not OpenGL or the text could not be read) by the software renderer.
bool UseSoftwareRenderer(RendererRequest request, std::string_view glRenderer);
