/*
 * Forwards the typed getters and setters to a single key-value store, opened on first use and
 * shared by the whole process through function-local statics. None of the calls touches the
 * SaveLoad object's own fields.
 */
#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "progress/SaveLoad.h"

namespace QEN {

// The store of the current data directory (tests and --data-dir may change it).
KeyValueStore& SaveLoad::Store() {
    static std::unique_ptr<KeyValueStore> store;
    static std::string dir;
    // The directory is compared on every call. A change replaces the store and ends the life of
    // the old one, so use the returned reference at once and don't keep it.
    if (!store || dir != Platform::DataDir()) {
        dir = Platform::DataDir();
        store = std::make_unique<KeyValueStore>(dir);
    }
    return *store;
}

void SaveLoad::ClearKeyValueStore() {
    Store().DeleteAll();
}
std::string SaveLoad::GetGeneral(const std::string& description) {
    return Store().GetString(description);
}
void SaveLoad::SetGeneral(const std::string& description, const std::string& value) {
    Store().SetString(description, value);
}
int SaveLoad::GetInt(const std::string& description) {
    return Store().GetInt(description);
}
void SaveLoad::SetInt(const std::string& description, int value) {
    Store().SetInt(description, value);
}
float SaveLoad::GetFloat(const std::string& description) {
    return Store().GetFloat(description);
}
void SaveLoad::SetFloat(const std::string& description, float value) {
    Store().SetFloat(description, value);
}
void SaveLoad::SetBool(const std::string& name, bool booleanValue) {
    Store().SetInt(name, booleanValue ? 1 : 0);
}
bool SaveLoad::GetBool(const std::string& name) {
    // Just a stored 1 reads as true: a 2 written by SetInt under the same name reads as false.
    return Store().GetInt(name) == 1;
}
bool SaveLoad::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

}  // namespace QEN
