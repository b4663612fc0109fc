/*
 * Keeps secrets in the keyring through libsecret's blocking calls. Each method gives WithItem a
 * lambda with its one call, and WithItem builds the attributes, logs an error and frees both. When
 * the keyring is off the lambda does not run, so Store gives false and Find gives nothing.
 */
#include "engine/platform/credentials.h"

#include <libsecret/secret.h>

#include "base/log.h"
#include "engine/platform/application.h"

namespace rivod::engine {
namespace {

// Items are found by this name and both attributes, so changing any of them would leave secrets
// stored earlier unfound.
const SecretSchema kSchema{
    "org.rivod.Credential",
    SECRET_SCHEMA_NONE,
    {{"profile", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

/// Runs `call(attributes, error)` for the keyring item of a key, unless the keyring is switched off.
template <class Call>
void WithItem(const std::string& key, Call call) {
    if (!CurrentSettings().keyring) return;
    // With the keyring on, PersistentDataPath throws here if no data folder is set. The closing
    // nullptr ends the list of names and values.
    GHashTable* attributes = secret_attributes_build(&kSchema, "profile", Application::PersistentDataPath().c_str(),
                                                     "key", key.c_str(), nullptr);
    if (!attributes) return;
    GError* error = nullptr;
    call(attributes, &error);
    if (error) base::LogWarning("no keyring for \"{0}\": {1}", key, error->message);
    g_clear_error(&error);
    g_hash_table_unref(attributes);
}

}  // namespace

bool Credentials::Store(const std::string& key, const std::string& secret) {
    bool stored = false;
    WithItem(key, [&](GHashTable* item, GError** error) {
        stored = secret_password_storev_sync(&kSchema, item, SECRET_COLLECTION_DEFAULT, ("RIVod " + key).c_str(),
                                             secret.c_str(), nullptr, error);
    });
    return stored;
}

std::optional<std::string> Credentials::Find(const std::string& key) {
    std::optional<std::string> secret;
    WithItem(key, [&](GHashTable* item, GError** error) {
        // Null without an error means that no such item exists. A found text is copied before
        // libsecret's own buffer is freed.
        gchar* found = secret_password_lookupv_sync(&kSchema, item, nullptr, error);
        if (found) secret = found;
        secret_password_free(found);
    });
    return secret;
}

void Credentials::Erase(const std::string& key) {
    WithItem(key,
             [](GHashTable* item, GError** error) { secret_password_clearv_sync(&kSchema, item, nullptr, error); });
}

}  // namespace rivod::engine
