// TSVImporter: housekeeping for a folder of sheets exported as "*.tsv" files (any case of the
// extension): strip the exporter's "Tables - " from their names, copy or move them elsewhere.
#pragma once

#include <filesystem>

class TSVImporter {
public:
    // Each does nothing when the input folder does not exist; a file that cannot be handled is
    // logged and the others go on. The output folder is made when missing.
    static void RenameFiles(const std::filesystem::path& inputPath);
    // Copies replace files of the same name.
    static void CopyFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath);
    // Copies, then deletes each copied file from the input folder.
    static void MoveFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath);
};
