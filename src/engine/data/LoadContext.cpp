/*
 * Records the first load failure with its place, as in "a.json: object 'Book/Cover', field
 * 'scale': expected a number".
 */
#include "engine/data/LoadContext.h"

#include <fmt/format.h>

namespace engine {

bool LoadContext::Fail(const std::string& message) {
    if (!error) error = Describe() + ": " + message;
    return false;
}

std::string LoadContext::Describe() const {
    return fmt::format("{}: object '{}'{}", file, objectPath,
                       field.empty() ? std::string() : fmt::format(", field '{}'", field));
}

}  // namespace engine
