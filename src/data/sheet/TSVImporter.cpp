// File housekeeping for exported sheets.
#include "data/sheet/TSVImporter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/LogEx.h"

namespace fs = std::filesystem;

namespace {

// The "*.tsv" files of the folder, in name order; none when it is no folder.
std::vector<fs::path> SheetFiles(const fs::path& folder) {
    // The full list is gathered before the caller touches a file, so renaming or deleting cannot
    // disturb a directory walk still under way.
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string extension = entry.path().extension().string();
        // Lower case lets ".TSV" match as well; the unsigned char parameter matters because
        // tolower is undefined for negative values.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".tsv") files.push_back(entry.path());
    }
    // A directory walk has no fixed order, so sorting makes the handling and log order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The copied files; each failure is logged.
std::vector<fs::path> Copy(const fs::path& inputPath, const fs::path& outputPath) {
    std::vector<fs::path> copied;
    const std::vector<fs::path> files = SheetFiles(inputPath);
    // Leaves before the output folder is made, so an input without sheets creates nothing.
    if (files.empty()) return copied;
    std::error_code error;
    fs::create_directories(outputPath, error);
    for (const fs::path& file : files) {
        error.clear();
        fs::copy_file(file, outputPath / file.filename(), fs::copy_options::overwrite_existing, error);
        if (error) {
            LogEx::E(Log::Table, "sheet {0} not copied to {1}: {2}", file.string(), outputPath.string(),
                     error.message());
            continue;
        }
        // The source path is kept, not the target, because MoveFiles deletes from this list.
        copied.push_back(file);
    }
    return copied;
}

}  // namespace

void TSVImporter::RenameFiles(const fs::path& inputPath) {
    static constexpr std::string_view kPrefix = "Tables - ";
    for (const fs::path& file : SheetFiles(inputPath)) {
        std::string name = file.filename().string();
        // Searches again after each cut until no match is left, wherever it stands in the name:
        // "Tables - Stat.tsv" becomes "Stat.tsv".
        for (size_t at; (at = name.find(kPrefix)) != std::string::npos;)
            name.erase(at, kPrefix.size());
        if (name == file.filename().string()) continue;
        std::error_code error;
        fs::rename(file, file.parent_path() / name, error);
        if (error)
            LogEx::E(Log::Table, "sheet {0} not renamed to {1}: {2}", file.string(), name, error.message());
    }
}

void TSVImporter::CopyFiles(const fs::path& inputPath, const fs::path& outputPath) {
    Copy(inputPath, outputPath);
}

void TSVImporter::MoveFiles(const fs::path& inputPath, const fs::path& outputPath) {
    // Only sheets whose copy succeeded are deleted, so a failed copy keeps its source. If both
    // folders are the same, copy_file reports an error for each file and nothing is removed.
    for (const fs::path& file : Copy(inputPath, outputPath)) {
        std::error_code error;
        fs::remove(file, error);
        if (error)
            LogEx::E(Log::Table, "sheet {0} copied but not deleted: {1}", file.string(), error.message());
    }
}
