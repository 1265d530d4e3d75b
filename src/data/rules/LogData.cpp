// The pooled analytics event, its typed parameters and the port to the dispatcher.
#include "data/rules/LogData.h"

#include "data/tables/LogEvent.h"
#include "data/tables/LogParameter.h"
#include "foundation/LogEx.h"
#include "foundation/ObjectPool.h"
#include "foundation/Port.h"
#include "foundation/RunState.h"
#include "foundation/Util.h"

namespace {

// Builds analytics events from a pool, fills them with typed parameters and passes them to
// whatever dispatcher the port holds. An event is taken with Create, given its parameters, sent,
// and returned with Dispose, after which its holder must let go of it. The event's key finds its
// table row, and GetLogName makes the outgoing name from that row and the sub-name. The
// LogParameterEx overloads reduce the callers' number types to the few a parameter can hold. Until
// a dispatcher is installed, the default one only logs what was not sent.
constexpr const char* kPlaceholder = "{0}";

struct LogDataPool {
    ObjectPool<LogData> pool{1, 5};
};

// Create, Remove and Pooled all come through here, so they work on the same pool within a run.
ObjectPool<LogData>& Pool() {
    return RunState<LogDataPool>().pool;
}

template <class T>
LogParameterPtr Make(std::string key, T value) {
    return std::make_shared<LogParameter<T>>(std::move(key), std::move(value));
}

}  // namespace

const Tables::LogParameterData* ILogParameter::tblData() const {
    return Tables::LogParameter::Get(Key());
}

std::string ILogParameter::Name() const {
    const Tables::LogParameterData* row = tblData();
    return row != nullptr ? row->name : std::string();
}

std::shared_ptr<LogData> LogData::Create(std::string key, std::string subName) {
    std::shared_ptr<LogData> data = Pool().Get();
    // A reused instance still holds the parameters of its last event, because Dispose leaves them.
    // Clearing the list here keeps them out of the new event while its storage is used again.
    if (data->parameters) data->parameters->clear();
    data->isDispose = false;
    data->key = std::move(key);
    data->subName = std::move(subName);
    return data;
}

void LogData::Remove(std::shared_ptr<LogData> logData) {
    if (logData) Pool().Put(std::move(logData));
}

int32_t LogData::Pooled() {
    return Pool().Count();
}

// Replaces whatever the event held, while AddParametor appends; neither looks for duplicate keys.
LogData& LogData::SetParameter(std::initializer_list<LogParameterPtr> params) {
    GetParametorList().assign(params.begin(), params.end());
    return *this;
}

LogData& LogData::AddParametor(std::initializer_list<LogParameterPtr> params) {
    std::vector<LogParameterPtr>& list = GetParametorList();
    list.insert(list.end(), params.begin(), params.end());
    return *this;
}

LogData& LogData::InsertParametor(size_t index, const std::vector<LogParameterPtr>& params) {
    std::vector<LogParameterPtr>& list = GetParametorList();
    // An index past the end means append: index 5 on a list of 2 inserts at 2. Without this the
    // iterator below would point outside the list.
    if (index > list.size()) index = list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), params.begin(), params.end());
    return *this;
}

std::vector<LogParameterPtr>& LogData::GetParametorList() {
    if (!parameters) parameters = std::make_unique<std::vector<LogParameterPtr>>();
    return *parameters;
}

const Tables::LogEventData* LogData::tblData() const {
    return Tables::LogEvent::Get(key);
}

std::string LogData::GetLogName() const {
    const Tables::LogEventData* row = tblData();
    if (row == nullptr) return {};
    const size_t at = row->logName.find(kPlaceholder);
    if (at == std::string::npos) return row->logName;
    if (subName.empty())
        LogEx::E(Log::EventLog, "로그에 서브네임이 필요한대 서브네임을 세팅하지 않았습니다. " + row->id);
    StringBuilder text = Util::GetStringBuilder();
    // Only the first placeholder is filled, and 3 is its length. For the logName "Stage_{0}_End"
    // and sub-name "12", at is 6, so "Stage_", "12" and the text from position 9, "_End", give
    // "Stage_12_End".
    text.Append(std::string_view(row->logName).substr(0, at), subName,
                std::string_view(row->logName).substr(at + 3));
    return text.ToString();
}

// A second call before reuse does nothing. Once Create has handed the instance out again, though,
// a call through an old reference would return the new holder's event to the pool.
void LogData::Dispose() {
    if (isDispose) return;
    subName.clear();
    // Marked before it goes back: a pooled instance is already disposed until Create takes it.
    isDispose = true;
    // Needs an instance owned by a shared_ptr, as those from Create are; on any other object
    // shared_from_this throws.
    Remove(shared_from_this());
}

namespace LogParameterEx {

LogParameterPtr Create(LogParameterSpecial key, std::string value) {
    return Make(engine::ToString(key), std::move(value));
}
LogParameterPtr Create(LogParameterSpecial key, int32_t value) {
    // LogParameter accepts only text, int64_t and double, so the narrower number types are widened
    // before Make.
    return Make(engine::ToString(key), static_cast<int64_t>(value));
}
LogParameterPtr Create(LogParameterSpecial key, int64_t value) {
    return Make(engine::ToString(key), value);
}
LogParameterPtr Create(LogParameterSpecial key, float value) {
    // Widening keeps the float's exact value, so 0.1f arrives as about 0.100000001 and not as 0.1.
    return Make(engine::ToString(key), static_cast<double>(value));
}
LogParameterPtr Create(LogParameterSpecial key, double value) {
    return Make(engine::ToString(key), value);
}
LogParameterPtr Create(LogParameterDefault key, std::string value) {
    return Make(engine::ToString(key), std::move(value));
}
LogParameterPtr Create(LogParameterDefault key, int32_t value) {
    return Make(engine::ToString(key), static_cast<int64_t>(value));
}
LogParameterPtr Create(LogParameterDefault key, int64_t value) {
    return Make(engine::ToString(key), value);
}
LogParameterPtr Create(LogParameterDefault key, float value) {
    return Make(engine::ToString(key), static_cast<double>(value));
}
LogParameterPtr Create(LogParameterDefault key, double value) {
    return Make(engine::ToString(key), value);
}

}  // namespace LogParameterEx

void LogDispatch::Default::Send(LogData& logData) {
    LogEx::L(Log::EventLog, "no analytics dispatcher is installed: {0} ({1}) not sent", logData.key,
             logData.subName);
}

void LogDispatch::Default::SendConsumeAsset(UserData::AssetKind kind, int32_t amount,
                                            const std::string& contents, const std::string& targetId) {
    LogEx::L(Log::EventLog, "no analytics dispatcher is installed: spend of {0} {1} on {2} ({3}) not sent",
             amount, engine::ToString(kind), contents, targetId);
}

namespace LogDataEx {

std::shared_ptr<LogData> Create(LogEvent event, std::string subName) {
    return LogData::Create(engine::ToString(event), std::move(subName));
}

void Send(LogEvent event, std::string subName) {
    std::shared_ptr<LogData> data = Create(event, std::move(subName));
    Send(*data);
    // The event is back in the pool once this returns, so a dispatcher must take what it needs
    // from it during Send. The overload taking a LogData does not dispose, which leaves that to
    // the caller.
    data->Dispose();
}

void Send(LogData& logData) {
    Port<LogDispatch>::In().Send(logData);
}

bool TakesSubName(LogEvent event) {
    switch (event) {
        case LogEvent::UserLv_Achieve:
        case LogEvent::Tutorial_Complete:
        case LogEvent::AD_Watch_RV:
        case LogEvent::AD_Impression:
        case LogEvent::BuyCardBox:
        case LogEvent::BuyDeckPage:
        case LogEvent::Purchase_IAP:
            return true;
        // A LogEvent added later counts as having no sub-name until it is listed above.
        default:
            return false;
    }
}

}  // namespace LogDataEx
