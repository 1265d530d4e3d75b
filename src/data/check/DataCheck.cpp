// The data validator's run: the folder loaded, each group of checks run over it.
#include "data/check/DataCheck.h"

#include <exception>
#include <ostream>
#include <string>

#include "data/check/CampaignCheck.h"
#include "data/check/CheckContext.h"
#include "data/check/DataAssets.h"
#include "data/check/KindCheck.h"
#include "data/check/MetaReferenceCheck.h"
#include "data/check/MetaShapeCheck.h"
#include "data/check/ReferenceCheck.h"
#include "data/check/SettingsCheck.h"
#include "data/check/ShapeCheck.h"
#include "data/check/TableTextCheck.h"
#include "data/tables/AppSettings.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/DisplaySettings.h"
#include "data/tables/GameConfig.h"
#include "data/tables/ScriptableGlobalData.h"
#include "data/tables/TableErrors.h"
#include "data/tables/TableMan.h"
#include "engine/io/Resources.h"

namespace Tables::Check {

namespace {

// The settings are held apart from the tables, so UnloadAll alone would leave values of the
// previous folder in place.
void ForgetSettings() {
    AppSettings::Forget();
    AutoSettings::Forget();
    DisplaySettings::Forget();
    GameConfig::Forget();
    ScriptableGlobalData::Forget();
}

// Points the resources at the folder and starts from unloaded tables; puts both back at the end.
class FolderScope {
public:
    // Everything loaded earlier is dropped before the root changes, so what is read afterwards
    // comes from the given folder.
    explicit FolderScope(const std::filesystem::path& root) {
        TableMan::UnloadAll();
        TableMan::SetTextSource({});
        ForgetSettings();
        engine::Resources::SetRootOverride(root);
    }
    // Runs however DataCheck::Run is left, also by an exception, so no table of the checked folder
    // stays loaded.
    ~FolderScope() {
        TableMan::UnloadAll();
        ForgetSettings();
        engine::Resources::SetRootOverride(std::nullopt);
    }
    // A copy would run the cleanup a second time, perhaps while the checks still read the folder.
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;
};

// Loads every table on its own, so each one that fails is named; true when all loaded.
bool LoadTables(DataFindings& findings) {
    bool all = true;
    for (const auto& [name, entry] : TableMan::Entries()) {
        TableInfo& info = TableMan::GetInfo(name);
        auto text = info.LoadRes();
        // Caught per table, so one broken table doesn't hide the faults of those after it.
        try {
            info.Load(true);
        } catch (const std::exception& error) {
            findings.Add(info.GetResourcePath(), "", "", std::string("cannot be loaded: ") + error.what());
            all = false;
            continue;
        }
        // Reached only by a table that loaded, and skipped when its raw text couldn't be had.
        if (text) TableTextCheck::Run(info.tableKind, *text, findings);
    }
    return all;
}

// Check needs a static Run taking the context. A standard exception ends that group alone: it
// becomes a finding under the group's name, and findings added before it are kept.
template <class Check>
void RunGroup(const char* name, CheckContext& context) {
    try {
        Check::Run(context);
    } catch (const std::exception& error) {
        context.Add(name, "", "", std::string("the check stopped: ") + error.what());
    }
}

}  // namespace

// Loads the tables, then runs the groups one after another over a single context, so the findings
// of all of them gather in one list.
std::vector<DataFinding> DataCheck::Run(const std::filesystem::path& root, const DataCheckOptions& options) {
    DataFindings findings;
    // Tested before the scope is opened, so a wrong path leaves the tables and settings already in
    // memory alone.
    if (!std::filesystem::is_directory(root)) {
        findings.Add(root.string(), "", "", "no such data folder");
        return findings.All();
    }
    // Declared before the assets and the context, so it is destroyed after them and the folder
    // stays in force while they exist.
    FolderScope scope(root);
    DataAssets assets;
    CheckContext context(findings, assets, options);
    const bool loaded = LoadTables(findings);
    // Runs even when a table failed. The sprite and mixer indexes are still empty at this point.
    RunGroup<SettingsCheck>("SettingsCheck", context);
    assets.LoadIndexes(findings);
    // With a table missing, every reference into it would look broken and bury the real cause.
    if (loaded) {
        RunGroup<ReferenceCheck>("ReferenceCheck", context);
        RunGroup<ShapeCheck>("ShapeCheck", context);
        RunGroup<KindCheck>("KindCheck", context);
        RunGroup<CampaignCheck>("CampaignCheck", context);
        RunGroup<MetaReferenceCheck>("MetaReferenceCheck", context);
        RunGroup<MetaShapeCheck>("MetaShapeCheck", context);
    }
    return findings.All();
}

std::filesystem::path DataCheck::ShippedRoot() {
    return engine::Resources::Root();
}

int DataCheck::RunCommand(const std::filesystem::path& root, std::ostream& out,
                          const DataCheckOptions& options) {
    const std::vector<DataFinding> findings = Run(root, options);
    for (const DataFinding& finding : findings)
        out << finding.Text() << '\n';
    out.flush();
    // A folder that doesn't exist is itself a finding, so it gives 1 too.
    return findings.empty() ? 0 : 1;
}

}  // namespace Tables::Check
