// The database stand-in: the connection probe and nothing else.
#include "platform/analytics/RealtimeDatabase.h"

#include "engine/io/Http.h"
#include "platform/Later.h"
#include "platform/net/Connectivity.h"

namespace platform {
namespace {

// Answers reads by path from a database whose one value is the connection flag. A DatabasePath,
// extended by Child, hands its path to Read, which asks the connectivity check for kConnectedPath
// and otherwise schedules an answer that is not completed. Both routes end in one lambda that
// traces the result before calling back. Path parts lose their outer slashes, so "/a/b/" becomes
// "a/b".
std::string Trimmed(const std::string& path) {
    size_t first = path.find_first_not_of('/');
    if (first == std::string::npos) return {};
    size_t last = path.find_last_not_of('/');
    return path.substr(first, last - first + 1);
}

}  // namespace

DatabasePath::DatabasePath(RealtimeDatabase* database, std::string path)
    : database_(database), path_(std::move(path)) {}

DatabasePath DatabasePath::Child(const std::string& path) const {
    std::string part = Trimmed(path);
    // A part made of slashes alone trims to nothing and means the same place.
    if (part.empty()) return *this;
    DatabasePath child = *this;
    // No slash follows the root, so ".info" and then "connected" give exactly the
    // ".info/connected" that Read compares with.
    child.path_ = path_.empty() ? part : path_ + "/" + part;
    return child;
}

void DatabasePath::ReadOnce(engine::Delegate<void(const DatabaseRead&)> done) const {
    if (RealtimeDatabase* database = database_.Get()) database->Read(path_, std::move(done));
}

RealtimeDatabase::RealtimeDatabase(Connectivity& connectivity, DatabaseSettings settings)
    : connectivity_(&connectivity), settings_(std::move(settings)), trace_("database", "analytics.jsonl") {}

void RealtimeDatabase::SetDatabaseUrl(std::string url) {
    settings_.url = std::move(url);
    engine::Json fields = engine::Json::object();
    fields["origin"] = settings_.url.empty() ? std::string() : engine::Http::Origin(settings_.url);
    trace_.Call("SetDatabaseUrl", fields);
}

void RealtimeDatabase::Read(const std::string& path, engine::Delegate<void(const DatabaseRead&)> done) {
    engine::Json fields = engine::Json::object();
    fields["path"] = path;
    trace_.Call("Read", fields);
    auto answer = [this, path, done](const DatabaseRead& read) {
        engine::Json line = engine::Json::object();
        line["path"] = path;
        line["completed"] = read.completed;
        if (read.completed) line["value"] = read.value;
        if (!read.error.empty()) line["error"] = read.error;
        trace_.Answer("Value", line);
        done(read);
    };
    Connectivity* connectivity = connectivity_.Get();
    if (path != kConnectedPath || !connectivity) {
        DatabaseRead read;
        read.error = path != kConnectedPath ? "the local database keeps no data" : "no connectivity check";
        AnswerLater(*this, 0, [answer, read] { answer(read); });
        return;
    }
    // The check can answer after this object is gone. The answer lambda holds a plain this, so the
    // Ref must be tested before it runs.
    engine::Ref<RealtimeDatabase> self(this);
    connectivity->Check([self, answer](bool online) {
        if (!self) return;
        DatabaseRead read;
        // Being offline is still a completed read, with the value false.
        read.completed = true;
        read.value = online;
        answer(read);
    });
}

}  // namespace platform
