// CheckContext: what every group of data checks shares: the findings, the folder's other assets,
// and the reference tests of one column value against the table or asset it names.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/check/DataAssets.h"
#include "data/check/DataCheckOptions.h"
#include "data/check/DataFinding.h"

namespace Tables::Check {

// Whether an empty value is allowed (the column then names nothing).
enum class Need { Required, Optional };

class CheckContext {
public:
    CheckContext(DataFindings& findings, DataAssets& assets, DataCheckOptions options = {})
        : findings(findings), assets(assets), options(std::move(options)) {}

    void Add(std::string_view table, std::string_view row, std::string_view column, std::string message) {
        findings.Add(table, row, column, std::move(message));
    }

    // Each adds a finding when `id` names no row (or asset) of its kind, and when it is empty
    // unless Optional. They return whether the value names one.
    bool Text(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
              Need need = Need::Required);
    bool Sound(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
               Need need = Need::Optional);
    bool Fx(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
            Need need = Need::Optional);
    bool Bullet(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
                Need need = Need::Optional);
    bool Skill(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
               Need need = Need::Optional);
    bool Card(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
              Need need = Need::Required);
    bool Monster(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
                 Need need = Need::Required);
    bool Stage(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
               Need need = Need::Required);
    bool Chapter(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
                 Need need = Need::Required);
    bool UserSkill(std::string_view table, std::string_view row, std::string_view column, std::string_view id,
                   Need need = Need::Required);
    bool Sprite(std::string_view table, std::string_view row, std::string_view column, std::string_view name,
                Need need = Need::Required);

    DataFindings& findings;
    DataAssets& assets;
    const DataCheckOptions options;

private:
    // The shared form: `exists` is only asked for a non-empty id.
    template <class Exists>
    bool Ref(std::string_view what, std::string_view table, std::string_view row, std::string_view column,
             std::string_view id, Need need, Exists exists);
};

}  // namespace Tables::Check
