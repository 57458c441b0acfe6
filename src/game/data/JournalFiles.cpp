/*
 * Forwards each operation to the one global DataWriter, the same that GameDataFile uses for the
 * save, passing on by-value paths and bytes with std::move.
 */
#include "game/data/JournalFiles.h"

#include "engine/io/DataWriter.h"

namespace game {

void WriteJournalFile(std::filesystem::path path, std::string bytes) {
    engine::DataWriter::Global().Write(std::move(path), std::move(bytes));
}

std::optional<std::string> ReadJournalFile(const std::filesystem::path& path) {
    return engine::DataWriter::Global().Read(path);
}

void RemoveJournalFile(std::filesystem::path path) {
    engine::DataWriter::Global().Remove(std::move(path));
}

}  // namespace game
