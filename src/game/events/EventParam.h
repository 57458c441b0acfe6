#pragma once
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace game {

struct ItemInfo;
using ItemInfoList = std::vector<std::shared_ptr<ItemInfo>>;

// The one argument of a post: nothing, a boolean, a number, one tray choice, a list of
// tray choices or a list of integers. Choices travel by reference, so a handler that
// marks a choice unlocked changes the step's own record.
class EventParam {
public:
    EventParam() = default;
    EventParam(bool b) : value_(b) {}
    EventParam(float f) : value_(f) {}
    EventParam(double d) : value_(static_cast<float>(d)) {}
    EventParam(std::shared_ptr<ItemInfo> item) : value_(std::move(item)) {}
    EventParam(std::shared_ptr<ItemInfoList> items) : value_(std::move(items)) {}
    EventParam(std::vector<int> ints) : value_(std::move(ints)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    std::optional<bool> AsBool() const { return Get<bool>(); }
    std::optional<float> AsFloat() const { return Get<float>(); }
    ItemInfo* AsItem() const { return GetPtr<std::shared_ptr<ItemInfo>>(); }
    const std::shared_ptr<ItemInfo>* ItemRef() const {
        return std::get_if<std::shared_ptr<ItemInfo>>(&value_);
    }
    ItemInfoList* AsItemList() const { return GetPtr<std::shared_ptr<ItemInfoList>>(); }
    const std::shared_ptr<ItemInfoList>* ItemListRef() const {
        return std::get_if<std::shared_ptr<ItemInfoList>>(&value_);
    }
    const std::vector<int>* AsInts() const { return std::get_if<std::vector<int>>(&value_); }

    bool operator==(const EventParam&) const = default;

private:
    template <class T>
    std::optional<T> Get() const {
        if (auto* v = std::get_if<T>(&value_)) return *v;
        return std::nullopt;
    }
    template <class P>
    auto GetPtr() const -> typename P::element_type* {
        auto* v = std::get_if<P>(&value_);
        return v ? v->get() : nullptr;
    }

    std::variant<std::monostate, bool, float, std::shared_ptr<ItemInfo>,
                 std::shared_ptr<ItemInfoList>, std::vector<int>>
        value_;
};

}  // namespace game
