#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

// Damages a JSON tree the way a hand edit or a bad tool might: a value of another type,
// a key removed, a number at the edge of what JSON can hold. Seeded, so failures repeat.
class JsonMutator {
public:
    explicit JsonMutator(std::uint32_t seed) : rng_(seed) {}

    // A copy of `tree` with one to three faults; `what` says which, for a failing test.
    nlohmann::json Mutate(const nlohmann::json& tree, std::string& what);

private:
    void MutateOnce(nlohmann::json& tree, std::string& what);
    nlohmann::json OtherValue();

    std::mt19937 rng_;
};
