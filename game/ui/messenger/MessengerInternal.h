/*
 * Stores listeners by event name and hands them out again with their type restored. Each handler
 * sits in a std::any, so one table can hold different signatures, while the signature recorded
 * beside the list tells which type to cast back to. AddListener sets that record on the first
 * listener, and RemoveListener and ListenersFor compare against it before they cast. Removing the
 * last listener drops the entry, which frees the name for another signature.
 */
#pragma once

#include <any>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/ui/messenger/MessengerHandler.h"
#include "game/ui/messenger/MessengerMode.h"

namespace Trickfield {

// The table shared by every Messenger front-end, and the checks that keep the listeners of one
// event to one signature. Used from the main thread only.
class MessengerInternal {
public:
    // Misuse while adding or removing a listener.
    class ListenerException : public std::runtime_error {
    public:
        explicit ListenerException(const std::string& message) : std::runtime_error(message) {}
    };

    // Misuse while broadcasting.
    class BroadcastException : public std::runtime_error {
    public:
        explicit BroadcastException(const std::string& message) : std::runtime_error(message) {}
    };

    // The listeners of one event, in the order they were added; all share one signature.
    struct CombinedListener {
        // std::type_index has no default constructor, so it needs a starting value; the first
        // listener added replaces it.
        std::type_index signature = typeid(void);
        // Kept as text because the error messages must name the current listeners' type in code
        // that knows only the other signature.
        std::string signatureName;
        std::vector<std::any> handlers;  // each a MessengerHandler of `signature`

        bool HasListeners() const { return !handlers.empty(); }
    };

    // Used by the Broadcast overloads that take no mode, so a plain broadcast to an event without
    // an entry throws.
    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    static std::map<std::string, CombinedListener> eventTable;

    MessengerInternal() = delete;

    // The check uses find and comes before the entry is created, so a refused listener leaves the
    // table as it was. With a void(int) listener on "scored", adding one that returns int throws.
    // Adding the same listener twice stores it twice, and a broadcast then calls it twice.
    template <typename Signature>
    static void AddListener(const std::string& eventType, MessengerHandler<Signature> handler) {
        const auto found = eventTable.find(eventType);
        if (found != eventTable.end() && found->second.HasListeners() &&
            found->second.signature != typeid(Signature)) {
            throw ListenerException(
                InconsistentAddMessage(eventType, found->second.signatureName,
                                       MessengerHandler<Signature>::SignatureName()));
        }
        CombinedListener& listeners = eventTable[eventType];
        // Only an empty list takes on a new signature; changing it with handlers present would
        // make their later casts fail.
        if (!listeners.HasListeners()) {
            listeners.signature = typeid(Signature);
            listeners.signatureName = MessengerHandler<Signature>::SignatureName();
        }
        listeners.handlers.emplace_back(std::move(handler));
    }

    // The signature, return type included, must match that of the stored listeners. A matching
    // signature with a handler that is not in the list changes nothing and does not throw.
    template <typename Signature>
    static void RemoveListener(const std::string& eventType,
                               const MessengerHandler<Signature>& handler) {
        const auto found = eventTable.find(eventType);
        if (found == eventTable.end()) {
            throw ListenerException(UnknownEventMessage(eventType));
        }
        CombinedListener& listeners = found->second;
        if (!listeners.HasListeners()) {
            throw ListenerException(NoListenerMessage(eventType));
        }
        if (listeners.signature != typeid(Signature)) {
            throw ListenerException(InconsistentRemoveMessage(
                eventType, listeners.signatureName, MessengerHandler<Signature>::SignatureName()));
        }
        RemoveLastOccurrence(listeners.handlers, handler);
        // An entry is not kept without listeners, so the next broadcast treats the name as unknown
        // and the mode decides. The erase ends the life of listeners, so nothing may use that
        // reference afterwards.
        if (!listeners.HasListeners()) {
            eventTable.erase(found);
        }
    }

    // The listeners a broadcast of `Signature` calls, copied so that listeners added or removed
    // while it runs only count from the next broadcast. Empty when nobody listens and the mode
    // allows that.
    template <typename Signature>
    static std::vector<MessengerHandler<Signature>> ListenersFor(const std::string& eventType,
                                                                 MessengerMode mode) {
        const auto found = eventTable.find(eventType);
        if (found == eventTable.end()) {
            if (mode == MessengerMode::REQUIRE_LISTENER) {
                throw BroadcastException(NoListenerFoundMessage(eventType));
            }
            return {};
        }
        const CombinedListener& listeners = found->second;
        // The mode excuses only a missing entry; a differing signature throws in both modes.
        if (!listeners.HasListeners() || listeners.signature != typeid(Signature)) {
            throw BroadcastException(WrongSignatureMessage(eventType));
        }
        std::vector<MessengerHandler<Signature>> snapshot;
        snapshot.reserve(listeners.handlers.size());
        for (const std::any& handler : listeners.handlers) {
            // The cast is to the exact stored type, which the signature check above guarantees;
            // otherwise it would throw std::bad_any_cast. Copies of a wrapped callable share it,
            // so it stays alive for this broadcast even if a listener removes it meanwhile.
            snapshot.push_back(std::any_cast<const MessengerHandler<Signature>&>(handler));
        }
        return snapshot;
    }

private:
    template <typename Signature>
    static void RemoveLastOccurrence(std::vector<std::any>& handlers,
                                     const MessengerHandler<Signature>& handler) {
        // Searches from the back so that the newest of equal listeners goes first: removing A from
        // A, B, A leaves A, B.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (std::any_cast<const MessengerHandler<Signature>&>(*it) == handler) {
                // A reverse iterator's base lies one element after the one it refers to, so it is
                // advanced once before converting. The return must follow at once because erase
                // invalidates the iterator.
                handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    static std::string InconsistentAddMessage(const std::string& eventType,
                                              const std::string& current, const std::string& added);
    static std::string UnknownEventMessage(const std::string& eventType);
    static std::string NoListenerMessage(const std::string& eventType);
    static std::string InconsistentRemoveMessage(const std::string& eventType,
                                                 const std::string& current,
                                                 const std::string& removed);
    static std::string NoListenerFoundMessage(const std::string& eventType);
    static std::string WrongSignatureMessage(const std::string& eventType);
};

}  // namespace Trickfield
