// The local store's ledger file.
#include "platform/store/PurchaseLedger.h"

#include <algorithm>
#include <system_error>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/TextFile.h"

namespace platform {

// Keeps owned products and unconfirmed purchases in memory and in one JSON file. Load fills the
// memory from the file. After that, RecordPurchase and Confirm each copy the state with Current,
// change the copy, write it with Save and only then take it over with Apply, so memory does not
// run ahead of the file. A purchase stays pending from RecordPurchase until Confirm.
PurchaseLedger::PurchaseLedger(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path PurchaseLedger::DefaultFile() {
    return engine::DataFolder::Path() / "store-ledger.json";
}

void PurchaseLedger::Load() {
    Apply(State{});
    readOnly_ = false;
    std::error_code exists;
    if (!std::filesystem::exists(file_, exists)) return;
    auto text = engine::TextFile::Read(file_);
    std::string error;
    std::optional<State> state;
    if (text) {
        state = engine::ReadJsonText<State>(*text, &error);
        // Transaction ids are built from this number, so a file holding 0 or less is treated as
        // damaged, like one that cannot be parsed.
        if (state && state->nextTransaction < 1) {
            state.reset();
            error = "the next transaction number is not positive";
        }
    } else {
        error = text.Error();
    }
    if (state) {
        Apply(std::move(*state));
        return;
    }
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code renamed;
    // Moving the file away frees its path, so later saves leave the damaged data alone. If the
    // move fails, readOnly_ makes Save refuse, because writing would replace that file.
    std::filesystem::rename(file_, aside, renamed);
    if (renamed) {
        readOnly_ = true;
        engine::Log::Error("store ledger " + file_.string() + " is damaged (" + error +
                           ") and cannot be set aside; purchases are refused until it is mended");
    } else {
        engine::Log::Error("store ledger " + file_.string() + " is damaged (" + error + "); kept as " +
                           aside.filename().string() + ", starting empty");
    }
}

bool PurchaseLedger::Owns(const std::string& productId) const {
    return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

// The first match is the oldest, since purchases are appended. Apply replaces the list, so the
// pointer must not be kept across a Load or a recorded or confirmed purchase.
const PurchaseLedger::Transaction* PurchaseLedger::PendingFor(const std::string& productId) const {
    for (const Transaction& transaction : pending_) {
        if (transaction.productId == productId) return &transaction;
    }
    return nullptr;
}

PurchaseLedger::State PurchaseLedger::Current() const {
    State state;
    state.nextTransaction = nextTransaction_;
    state.owned = owned_;
    state.pending = pending_;
    return state;
}

void PurchaseLedger::Apply(State state) {
    nextTransaction_ = state.nextTransaction;
    owned_ = std::move(state.owned);
    pending_ = std::move(state.pending);
}

bool PurchaseLedger::Save(const State& state) {
    if (readOnly_) {
        engine::Log::Error("store ledger: not written, the damaged file is still in the way");
        return false;
    }
    std::string text = engine::ToJsonText(state, {2});
    std::string error = engine::TextFile::WriteAtomically(file_, text);
    if (!error.empty()) {
        engine::Log::Error("store ledger: " + error);
        return false;
    }
    return true;
}

// With nextTransaction at 7, the purchase becomes "local-7" and the counter 8. If the write fails,
// memory still says 7, nothing is added to the pending list, and the caller gets nullopt.
std::optional<PurchaseLedger::Transaction> PurchaseLedger::RecordPurchase(const std::string& productId,
                                                                          bool nonConsumable) {
    State next = Current();
    Transaction transaction{"local-" + std::to_string(next.nextTransaction), productId};
    ++next.nextTransaction;
    next.pending.push_back(transaction);
    // Ownership is listed once per product, while each purchase gets its own pending transaction.
    if (nonConsumable && !Owns(productId)) next.owned.push_back(productId);
    if (!Save(next)) return std::nullopt;
    Apply(std::move(next));
    return transaction;
}

// Ends the pending state only; ownership is kept. False means the id is not pending or the write
// failed, and after a failed write the transaction stays pending for another try.
bool PurchaseLedger::Confirm(const std::string& transactionId) {
    State next = Current();
    auto it = std::find_if(next.pending.begin(), next.pending.end(),
                           [&](const Transaction& t) { return t.transactionId == transactionId; });
    if (it == next.pending.end()) return false;
    next.pending.erase(it);
    if (!Save(next)) return false;
    Apply(std::move(next));
    return true;
}

}  // namespace platform
