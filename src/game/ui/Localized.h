#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The game's texts in the player's language (the engine's translation tables).
namespace Localized {

// The text of `key`.
std::string Text(std::string_view key);
// The text of `key` in upper case, by the language's own rules.
std::string Upper(std::string_view key);
// The text of `key` with "{0}" replaced by `arg`.
std::string Format(std::string_view key, std::string_view arg);
// A counter: whole number with the language's group separators.
std::string Number(std::int64_t value);

}  // namespace Localized
}  // namespace game
