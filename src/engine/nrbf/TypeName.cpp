/*
 * Rewrites a type name in one pass from left to right, copying names, generic arguments and array
 * suffixes while skipping the library part of bracketed arguments. Type and Arg call each other
 * for nested arguments and share one read position that never moves back. A failure at any level
 * ends the whole parse, and the text built so far is dropped.
 */
#include "engine/nrbf/TypeName.h"

namespace engine::nrbf {

namespace {

constexpr int kMaxGenericDepth = 8;

// Recursive descent over: name ('[' arg (',' arg)* ']')? ('[]')*
// where arg is '[' type (',' library)? ']' or a bare type.
class TypeNameParser {
public:
    explicit TypeNameParser(std::string_view s) : s_(s) {}

    bool Type(std::string& out, int depth, bool bare) {
        // The outermost name has depth 0, so eight levels of arguments pass and a ninth fails.
        // This bounds the recursion on hostile nesting.
        if (depth > kMaxGenericDepth) return false;
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '[' && s_[pos_] != ']' && s_[pos_] != ',') ++pos_;
        if (pos_ == start) return false;
        out.append(s_.substr(start, pos_ - start));
        // "[]" is an array suffix, left for the loop further down.
        if (Peek('[') && !Peek(']', 1)) {
            ++pos_;
            out += '[';
            do {
                if (!Arg(out, depth + 1)) return false;
            } while (Eat(','));
            if (!Eat(']')) return false;
            out += ']';
        }
        while (Peek('[') && Peek(']', 1)) {
            pos_ += 2;
            out += "[]";
        }
        // A bare generic argument ends at ',' or ']'; a top-level name ends the text.
        return bare || pos_ == s_.size();
    }

    bool Arg(std::string& out, int depth) {
        // The text ends in '[' just before the first argument; a finished one ends in its name or
        // ']'. So "X[[A, L],[B, L]]" becomes "X[[A],[B]]".
        if (out.back() != '[') out += ',';
        if (!Eat('[')) return Type(out, depth, true);
        out += '[';
        if (!Type(out, depth, true)) return false;
        if (Eat(',')) {
            // The library: everything up to the closing bracket.
            while (pos_ < s_.size() && s_[pos_] != ']' && s_[pos_] != '[') ++pos_;
        }
        if (!Eat(']')) return false;
        out += ']';
        return true;
    }

private:
    bool Peek(char c, std::size_t ahead = 0) const {
        return pos_ + ahead < s_.size() && s_[pos_ + ahead] == c;
    }
    bool Eat(char c) {
        if (!Peek(c)) return false;
        ++pos_;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> NormalizeTypeName(std::string_view name) {
    std::string out;
    TypeNameParser parser(name);
    if (!parser.Type(out, 0, false)) return std::nullopt;
    return out;
}

// The result is a view into the caller's text.
std::string_view ElementTypeName(std::string_view name) {
    while (name.size() >= 2 && name.ends_with("[]")) name.remove_suffix(2);
    return name;
}

}  // namespace engine::nrbf
