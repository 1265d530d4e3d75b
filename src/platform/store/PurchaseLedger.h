// PurchaseLedger: the local store's own record, one JSON file in the data folder: the
// non-consumables the player owns (in purchase order), the transactions delivered to the game but
// not yet confirmed, and the number of the next transaction. Every change is written at once
// (temporary file, flush, rename) before it counts, so a crash never leaves half a ledger.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonFields.h"

namespace platform {

class PurchaseLedger {
public:
    struct Transaction {
        std::string transactionId;
        std::string productId;
        DEEPVAULT_JSON_FIELDS(transactionId, productId)
    };

    explicit PurchaseLedger(std::filesystem::path file);
    // "store-ledger.json" in the data folder.
    static std::filesystem::path DefaultFile();

    // Reads the file. A missing file is an empty ledger. A damaged one is logged, set aside as
    // "<file>.damaged" and read as empty; when it cannot be set aside the ledger refuses every
    // change, so the damaged file is never overwritten.
    void Load();

    bool Owns(const std::string& productId) const;
    const std::vector<std::string>& Owned() const { return owned_; }
    const std::vector<Transaction>& Pending() const { return pending_; }
    const Transaction* PendingFor(const std::string& productId) const;

    // Records a bought product: a new pending transaction and, for a non-consumable, ownership.
    // nullopt (logged) when the ledger cannot be written; then nothing has changed.
    std::optional<Transaction> RecordPurchase(const std::string& productId, bool nonConsumable);
    // Closes a pending transaction; false when there is none of that id or the file cannot be written.
    bool Confirm(const std::string& transactionId);

    const std::filesystem::path& File() const { return file_; }

private:
    struct State {
        int64_t nextTransaction = 1;
        std::vector<std::string> owned;
        std::vector<Transaction> pending;
        DEEPVAULT_JSON_FIELDS(nextTransaction, owned, pending)
    };
    bool Save(const State& state);
    State Current() const;
    void Apply(State state);

    std::filesystem::path file_;
    int64_t nextTransaction_ = 1;
    std::vector<std::string> owned_;
    std::vector<Transaction> pending_;
    bool readOnly_ = false;
};

}  // namespace platform
