#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "game/ui/messenger/ReadableTypeName.h"

namespace Trickfield {

template <typename Signature>
class MessengerHandler;

// A messenger listener with an identity, so that the same listener can be found again when it is
// removed. A std::function cannot be compared, so the identity is kept beside the callable:
//  - a plain function (or function pointer) of exactly this signature is identified by its
//    address, so adding and removing `&OnScore` twice refers to the same listener;
//  - any other callable (a lambda, a functor, a std::function) gets a new identity when it is
//    wrapped, and every copy of the wrapper shares it. To remove such a listener later, keep the
//    MessengerHandler you added and remove that; wrapping the same lambda again makes a
//    different listener.
template <typename R, typename... Args>
class MessengerHandler<R(Args...)> {
public:
    using Function = R (*)(Args...);

    MessengerHandler(Function function) : function_(function) {
        if (function_ == nullptr) {
            throw std::invalid_argument("A messenger listener of type " + SignatureName() +
                                        " is an empty function pointer");
        }
    }

    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, MessengerHandler> &&
             !std::same_as<std::decay_t<F>, Function> && std::invocable<F&, Args...> &&
             std::same_as<std::invoke_result_t<F&, Args...>, R>) MessengerHandler(F&& callable)
        : callable_(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(callable))) {
        if (!*callable_) {
            throw std::invalid_argument("A messenger listener of type " + SignatureName() +
                                        " is an empty function");
        }
    }

    R operator()(Args... args) const {
        if (function_ != nullptr) {
            return function_(std::forward<Args>(args)...);
        }
        return (*callable_)(std::forward<Args>(args)...);
    }

    // Same identity: the same plain function, or copies of one wrapped callable.
    bool operator==(const MessengerHandler& other) const = default;

    // How this kind of listener is named in the messenger's messages, e.g. "int(std::string)".
    static std::string SignatureName() {
        std::string parameters;
        ((parameters += (parameters.empty() ? "" : ", ") + ReadableTypeName<Args>()), ...);
        return ReadableTypeName<R>() + "(" + parameters + ")";
    }

private:
    Function function_ = nullptr;
    std::shared_ptr<const std::function<R(Args...)>> callable_;
};

}  // namespace Trickfield
