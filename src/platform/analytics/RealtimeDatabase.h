// RealtimeDatabase: the local stand-in of the analytics SDK's realtime-database client. It keeps no
// data: the one value it serves is ".info/connected", answered from the connectivity check; any
// other read answers as not completed. Traced to "analytics.jsonl" under the sdk "database".
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"
#include "platform/Trace.h"

namespace platform {

class Connectivity;
class RealtimeDatabase;

struct DatabaseSettings {
    std::string url;  // the project's database address; only its origin is ever traced
    DEEPVAULT_JSON_FIELDS(url)
};

struct DatabaseRead {
    bool completed = false;  // false: the read did not complete (no value)
    engine::Json value;      // null when none
    std::string error;
};

// A place in the database: the root, or a child path under it.
class DatabasePath {
public:
    DatabasePath() = default;
    DatabasePath(RealtimeDatabase* database, std::string path);

    // "a/b" under this place; leading and trailing slashes of the part are dropped.
    DatabasePath Child(const std::string& path) const;
    const std::string& Path() const { return path_; }
    // Reads the value once; answers on a later frame. A reference whose database is gone never answers.
    void ReadOnce(engine::Delegate<void(const DatabaseRead&)> done) const;

private:
    engine::Ref<RealtimeDatabase> database_;
    std::string path_;  // "" is the root
};

class RealtimeDatabase : public engine::Lifetime {
public:
    static constexpr const char* kConnectedPath = ".info/connected";

    // `connectivity` answers the connection probe; it must outlive this.
    explicit RealtimeDatabase(Connectivity& connectivity, DatabaseSettings settings = {});
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    void SetDatabaseUrl(std::string url);
    // The address the settings gave (or the last one set).
    const DatabaseSettings& Settings() const { return settings_; }
    DatabasePath Root() { return DatabasePath(this, ""); }
    void Read(const std::string& path, engine::Delegate<void(const DatabaseRead&)> done);

    const Trace& GetTrace() const { return trace_; }

private:
    engine::Ref<Connectivity> connectivity_;
    DatabaseSettings settings_;
    Trace trace_;
};

}  // namespace platform
