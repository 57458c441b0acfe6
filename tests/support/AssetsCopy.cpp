/*
 * Mirrors an assets folder as links and turns a file into a real one when it is edited.
 */
#include "support/AssetsCopy.h"

#include <fstream>

#include "engine/io/AtomicFile.h"

namespace testing_support {

namespace fs = std::filesystem;

AssetsCopy::AssetsCopy(const fs::path& shipped, fs::path dir) : root_(std::move(dir)) {
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path target = root_ / fs::relative(entry.path(), shipped);
        // Folders are visited before their contents, so a link's parent exists by then. Link
        // targets are absolute because a relative one would be resolved from the link's own
        // folder.
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::absolute(entry.path()), target);
    }
}

void AssetsCopy::Edit(const std::string& relative, const std::function<void(engine::Json&)>& edit) {
    const fs::path file = root_ / relative;
    engine::Json tree = engine::Json::parse(*engine::ReadWholeFile(file));
    edit(tree);
    // The link goes first; writing through it would change the shipped original.
    fs::remove(file);
    std::ofstream(file) << tree.dump(1);
}

void AssetsCopy::Remove(const std::string& relative) {
    fs::remove(root_ / relative);
}

}  // namespace testing_support
