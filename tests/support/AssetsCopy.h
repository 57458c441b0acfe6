#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/data/FieldCodec.h"

namespace testing_support {

// A copy of the shipped assets folder under `dir` that costs little: every file is a link
// to the original until a test edits it, and then it is a file of its own.
class AssetsCopy {
public:
    AssetsCopy(const std::filesystem::path& shipped, std::filesystem::path dir);

    const std::filesystem::path& root() const { return root_; }
    // Rewrites the JSON file at `relative` through `edit`.
    void Edit(const std::string& relative, const std::function<void(engine::Json&)>& edit);
    void Remove(const std::string& relative);

private:
    std::filesystem::path root_;
};

}  // namespace testing_support
