#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/ui/messenger/MessengerHandler.h"
#include "game/ui/messenger/MessengerInternal.h"
#include "game/ui/messenger/MessengerMode.h"

namespace Trickfield {

namespace messenger_detail {

// The parameter type of a one-argument callable that is not overloaded or generic: a function
// (pointer), a std::function or a lambda. It names the result type a broadcast collects.
template <typename F>
struct CallbackParameter {};

template <typename R, typename A>
struct CallbackParameter<R (*)(A)> {
    using type = A;
};
template <typename R, typename A>
struct CallbackParameter<R (*)(A) noexcept> {
    using type = A;
};
template <typename C, typename R, typename A>
struct CallbackParameter<R (C::*)(A)> {
    using type = A;
};
template <typename C, typename R, typename A>
struct CallbackParameter<R (C::*)(A) const> {
    using type = A;
};
template <typename C, typename R, typename A>
struct CallbackParameter<R (C::*)(A) noexcept> {
    using type = A;
};
template <typename C, typename R, typename A>
struct CallbackParameter<R (C::*)(A) const noexcept> {
    using type = A;
};
template <typename F>
requires requires {
    &F::operator();
}
struct CallbackParameter<F> : CallbackParameter<decltype(&F::operator())> {};

}  // namespace messenger_detail

// A callable that receives the result of each returning listener.
template <typename F>
concept ResultCallback = requires {
    typename messenger_detail::CallbackParameter<std::decay_t<F>>::type;
};

// The type of result a ResultCallback receives, without const and reference.
template <ResultCallback F>
using CallbackResult =
    std::remove_cvref_t<typename messenger_detail::CallbackParameter<std::decay_t<F>>::type>;

// A global, text-keyed event channel with zero to three broadcast arguments of types T...
// (`Messenger<>` for none). Listeners of one event share one signature, which is checked at run
// time because different front-ends and different result types can meet on the same event name.
//
//   Messenger<int>::AddListener("scored", &OnScored);
//   Messenger<int>::Broadcast("scored", 5);
//   Messenger<int>::AddListener("bonus", [](int points) { return points * 2; });
//   Messenger<int>::Broadcast("bonus", 5, [&](int doubled) { total += doubled; });
//
// A listener is any callable taking T...; what it returns (nothing, or a value of some type) is
// part of its signature. See MessengerHandler for how a listener is found again on removal.
template <typename... T>
class Messenger {
    static_assert(sizeof...(T) <= 3, "a messenger broadcast carries at most three arguments");

public:
    Messenger() = delete;

    template <typename F>
    requires std::invocable<F&, T...>
    static void AddListener(const std::string& eventType, F&& handler) {
        MessengerInternal::AddListener(eventType, ToHandler(std::forward<F>(handler)));
    }

    template <typename F>
    requires std::invocable<F&, T...>
    static void RemoveListener(const std::string& eventType, F&& handler) {
        MessengerInternal::RemoveListener(eventType, ToHandler(std::forward<F>(handler)));
    }

    static void Broadcast(const std::string& eventType, T... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }

    static void Broadcast(const std::string& eventType, T... args, MessengerMode mode) {
        const auto listeners = MessengerInternal::ListenersFor<void(T...)>(eventType, mode);
        for (const auto& listener : listeners) {
            listener(args...);
        }
    }

    template <ResultCallback F>
    static void Broadcast(const std::string& eventType, T... args, F&& returnCall) {
        Broadcast(eventType, args..., std::forward<F>(returnCall), MessengerInternal::DEFAULT_MODE);
    }

    // Each listener returns a CallbackResult<F>; every result goes to returnCall before the next
    // listener is called.
    template <ResultCallback F>
    static void Broadcast(const std::string& eventType, T... args, F&& returnCall,
                          MessengerMode mode) {
        using Result = CallbackResult<F>;
        const auto listeners = MessengerInternal::ListenersFor<Result(T...)>(eventType, mode);
        for (const auto& listener : listeners) {
            std::invoke(returnCall, listener(args...));
        }
    }

private:
    template <typename F>
    static auto ToHandler(F&& handler) {
        using Result = std::invoke_result_t<F&, T...>;
        return MessengerHandler<Result(T...)>(std::forward<F>(handler));
    }
};

}  // namespace Trickfield
