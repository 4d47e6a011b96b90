#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Trickfield {

// Either a value or a message saying why there is none. Asking a failed result for its value
// throws std::logic_error, so a forgotten check fails loudly instead of reading garbage.
template <typename T>
class Result {
public:
    static Result Success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result Failure(std::string message) {
        return Result(std::in_place_index<1>, std::move(message));
    }

    bool HasValue() const { return content_.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    const T& Value() const& {
        Check();
        return std::get<0>(content_);
    }
    T& Value() & {
        Check();
        return std::get<0>(content_);
    }
    T&& Value() && {
        Check();
        return std::get<0>(std::move(content_));
    }

    // Empty for a successful result.
    const std::string& Error() const {
        static const std::string none;
        return HasValue() ? none : std::get<1>(content_);
    }

private:
    template <std::size_t I, typename U>
    Result(std::in_place_index_t<I> index, U&& content)
        : content_(index, std::forward<U>(content)) {}

    void Check() const {
        if (!HasValue()) {
            throw std::logic_error("no value: " + std::get<1>(content_));
        }
    }

    std::variant<T, std::string> content_;
};

}  // namespace Trickfield
