/*
 * Makes damaged copies of a JSON tree by listing its nodes, picking one at random and either
 * removing a key from it or overwriting it. The same seed and the same sequence of calls pick the
 * same faults, since each choice draws from the one generator.
 */
#include "support/JsonMutator.h"

#include <limits>
#include <vector>

using nlohmann::json;

namespace {

// Lists a node before its children, so the root is always present: {"a":[5]} gives "", "/a" and
// "/a/0". The pointers lead into the tree and go stale once it changes, so MutateOnce collects
// them anew for each fault.
void Collect(json& j, const std::string& at, std::vector<std::pair<json*, std::string>>& out) {
    out.push_back({&j, at});
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Collect(*it, at + "/" + it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) Collect(j[i], at + "/" + std::to_string(i), out);
}

}  // namespace

json JsonMutator::Mutate(const json& tree, std::string& what) {
    json copy = tree;
    what.clear();
    const int faults = std::uniform_int_distribution<int>(1, 3)(rng_);
    // Faults build on each other, so a later one may overwrite or remove what an earlier one did.
    for (int i = 0; i < faults; ++i) MutateOnce(copy, what);
    return copy;
}

void JsonMutator::MutateOnce(json& tree, std::string& what) {
    std::vector<std::pair<json*, std::string>> nodes;
    Collect(tree, "", nodes);
    auto& [node, at] = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(rng_)];
    if (node->is_object() && !node->empty() && rng_() % 2 == 0) {
        auto it = node->begin();
        std::advance(it, static_cast<long>(rng_() % node->size()));
        // The key is noted before the erase, which invalidates the iterator.
        what += "removed " + at + "/" + it.key() + "; ";
        node->erase(it);
        return;
    }
    *node = OtherValue();
    what += "set " + at + " to " + node->dump() + "; ";
}

json JsonMutator::OtherValue() {
    static const json kValues[] = {
        5,
        -1,
        0,
        "x",
        "",
        true,
        nullptr,
        json::array(),
        json::object(),
        json::array({1, 2}),
        1e300,
        -1e300,
        1e-320,
        3.4e38,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::uint64_t>::max(),
        2147483648,
        -2147483649,
    };
    return kValues[rng_() % std::size(kValues)];
}
