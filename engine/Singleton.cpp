#include "engine/Singleton.h"

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}
