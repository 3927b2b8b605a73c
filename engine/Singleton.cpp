/*
 * Turns a type's runtime name into the short one, without namespaces, that Singleton<T> gives the
 * object it creates.
 */
#include "engine/Singleton.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

std::string TypeNameOf(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle returns malloc'ed memory that the caller must free; on failure it is null,
    // which free accepts.
    std::free(demangled);
#else
    std::string name = type.name();  // MSVC's names are readable already: "class PanelHUD"
    if (const auto space = name.rfind(' '); space != std::string::npos) name = name.substr(space + 1);
#endif
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}
