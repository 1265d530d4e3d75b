// Util: the shared text builders, ordinal suffixes, time-passed tests and probability draws.
#include "foundation/Util.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "foundation/TimeMan.h"

namespace {

// Builders waiting to be lent again; a few are kept so that steady use allocates nothing.
constexpr size_t kKeptBuilders = 8;

std::vector<std::unique_ptr<std::string>>& IdleBuilders() {
    static std::vector<std::unique_ptr<std::string>> idle;
    return idle;
}

// Walks the running sum: weights 0.25 and 0.75 at scale 100 give 25, then 100, so a draw of 30
// picks index 1. The strict test keeps a leading zero weight from winning on a draw of 0.
int32_t WeightedIndex(const std::vector<float>& weights, float draw, float weightScale) {
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i] * weightScale;
        if (draw < sum) return static_cast<int32_t>(i);
    }
    // Reached when the draw is not below the total, and for an empty list, where 0 is no valid
    // index.
    return 0;
}

}  // namespace

StringBuilder& StringBuilder::operator=(StringBuilder&& other) noexcept {
    if (this != &other) {
        // Shelves the old buffer before it is overwritten; the assignment alone would free it.
        // Without the self test, a builder assigned to itself would lose its text.
        GiveBack();
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

StringBuilder::~StringBuilder() {
    GiveBack();
}

void StringBuilder::GiveBack() {
    // A moved-from builder holds no buffer and has nothing to return.
    if (!buffer_) return;
    auto& idle = IdleBuilders();
    if (idle.size() < kKeptBuilders) idle.push_back(std::move(buffer_));
    buffer_.reset();
}

StringBuilder Util::GetStringBuilder() {
    auto& idle = IdleBuilders();
    std::unique_ptr<std::string> buffer;
    if (idle.empty()) {
        buffer = std::make_unique<std::string>();
    } else {
        buffer = std::move(idle.back());
        idle.pop_back();
    }
    // Buffers are shelved with their old text, so they are emptied here on lending.
    buffer->clear();
    return StringBuilder(std::move(buffer));
}

// The last two digits overrule the last one: 21 gives "st", but 111 has k = 11 and gives "th".
std::string Util::OrdinalSuffixOf(int32_t i) {
    const int32_t j = i % 10;
    const int32_t k = i % 100;
    if (j == 1 && k != 11) return "st";
    if (j == 2 && k != 12) return "nd";
    if (j == 3 && k != 13) return "rd";
    return "th";
}

bool Util::IsPassTime(float startTime, float duration) {
    return static_cast<float>(engine::Time::Elapsed()) - startTime > duration;
}

bool Util::IsPassUnscaledTime(float startTime, float duration) {
    return static_cast<float>(engine::Time::RealSinceStartup()) - startTime > duration;
}

bool Util::IsPassTime(const DateTime& time, float duration) {
    return (TimeMan::Now() - time).TotalSeconds() > static_cast<double>(duration);
}

float Util::GetProbability01() {
    return engine::Random::Range(0.0f, 1.0f);
}

bool Util::IsProbability01(float p) {
    // With >=, p = 1 succeeds on every draw, and p = 0 only on a draw of exactly 0.
    return p >= GetProbability01();
}

float Util::GetProbability() {
    return engine::Random::Range(0.0f, 100.0f);
}

bool Util::IsProbability(double p) {
    // Strict, unlike IsProbability01: 0 never succeeds, and 100 fails on a draw of exactly 100.
    return static_cast<double>(GetProbability()) < p;
}

int32_t Util::ProbabilityRateIndex(const std::vector<float>& rates) {
    return WeightedIndex(rates, GetProbability(), Rate2Per);
}

int32_t Util::Probability01Index(const std::vector<float>& rates) {
    return WeightedIndex(rates, GetProbability01(), 1.0f);
}
