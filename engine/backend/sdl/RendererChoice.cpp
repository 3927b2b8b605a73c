/*
 * Turns a renderer request and the driver's GL_RENDERER text into a yes or no: an explicit request
 * decides alone, and the text counts only for CHOOSE.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
    if (text == "software") return RendererRequest::SOFTWARE;
    if (text == "accelerated") return RendererRequest::ACCELERATED;
    return std::nullopt;
}

bool IsSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The driver's spelling may mix cases, and the names below are lower case. The lambda takes
    // unsigned char because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool UseSoftwareRenderer(RendererRequest request, std::string_view glRenderer) {
    switch (request) {
        case RendererRequest::SOFTWARE:
            return true;
        case RendererRequest::ACCELERATED:
            return false;
        case RendererRequest::CHOOSE:
            return IsSoftwareGl(glRenderer);
    }
    return false;
}
