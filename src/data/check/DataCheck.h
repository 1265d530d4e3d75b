// DataCheck: the data validator. It loads a data folder (laid out like assets/) through the game's
// own loaders and lists every fault of the battle and meta-game data it finds: rows, references, lengths,
// numbering, draws, developer switches, skeletons, atlases, sounds and the difficulty curve.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "data/check/DataCheckOptions.h"
#include "data/check/DataFinding.h"

namespace Tables::Check {

class DataCheck {
public:
    // Every finding for the folder, in a stable order (empty: the data is sound). The resources are
    // pointed at `root` while it runs; afterwards the root override is cleared and every table and
    // settings asset is unloaded again. A table that fails to load is a finding; the checks across
    // tables then run only when every table loaded.
    static std::vector<DataFinding> Run(const std::filesystem::path& root,
                                        const DataCheckOptions& options = {});
    // The folder the game itself loads its assets from.
    static std::filesystem::path ShippedRoot();
    // The command: prints each finding on its own line to `out`; 1 when there is one, else 0.
    static int RunCommand(const std::filesystem::path& root, std::ostream& out,
                          const DataCheckOptions& options = {});
};

}  // namespace Tables::Check
