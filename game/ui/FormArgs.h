#pragma once
// The arguments a window is shown with: a list of values of one type (an
// integer, a 64-bit integer, an enumeration value or an object such as a
// string). Without arguments the list is empty. Windows read them by type:
//
//   if (const std::string* text = args.Get<std::string>(0)) ...
//   int wave = args.GetInteger(0).value_or(0);
#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class FormArgs {
public:
    FormArgs() = default;
    // One value per argument; texts given as character arrays become strings.
    template <typename... A> static FormArgs Of(A&&... values) {
        FormArgs args;
        args.values_.reserve(sizeof...(A));
        (args.values_.emplace_back(Stored(std::forward<A>(values))), ...);
        return args;
    }

    size_t Count() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }

    // The value at `index` when it is a T, else nullptr (also out of range).
    template <typename T> const T* Get(size_t index) const {
        return index < values_.size() ? std::any_cast<T>(&values_[index]) : nullptr;
    }
    // The value at `index` when it is a whole number (int or 64-bit), else nothing.
    std::optional<int64_t> GetInteger(size_t index) const {
        if (const int* i = Get<int>(index)) return *i;
        if (const int64_t* l = Get<int64_t>(index)) return *l;
        return std::nullopt;
    }

private:
    template <typename V> static std::any Stored(V&& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
            return std::string(value);
        else
            return D(std::forward<V>(value));
    }
    std::vector<std::any> values_;
};
