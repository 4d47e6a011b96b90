/*
 * Holds the single listener table behind all Messenger front-ends and builds the texts of the
 * exceptions thrown by the templates in the header. The texts need only strings, so they can be
 * compiled once here instead of for each signature.
 */
#include "game/ui/messenger/MessengerInternal.h"

namespace Trickfield {

// Being a static object with a constructor, the table may not be ready yet when static
// initialisers in other source files run; listeners should be added after start-up.
std::map<std::string, MessengerInternal::CombinedListener> MessengerInternal::eventTable;

std::string MessengerInternal::InconsistentAddMessage(const std::string& eventType,
                                                      const std::string& current,
                                                      const std::string& added) {
    return "Attempting to add listener with inconsistent signature for event type " + eventType +
           ". Current listeners have type " + current + " and listener being added has type " +
           added;
}

// For an event with no entry at all, as opposed to an entry whose list is empty, which
// NoListenerMessage reports.
std::string MessengerInternal::UnknownEventMessage(const std::string& eventType) {
    return "Attempting to remove listener for type " + eventType +
           " but Messenger doesn't know about this event type.";
}

std::string MessengerInternal::NoListenerMessage(const std::string& eventType) {
    return "Attempting to remove listener with for event type " + eventType +
           " but current listener is null.";
}

std::string MessengerInternal::InconsistentRemoveMessage(const std::string& eventType,
                                                         const std::string& current,
                                                         const std::string& removed) {
    return "Attempting to remove listener with inconsistent signature for event type " + eventType +
           ". Current listeners have type " + current + " and listener being removed has type " +
           removed;
}

std::string MessengerInternal::NoListenerFoundMessage(const std::string& eventType) {
    return "Broadcasting message " + eventType + " but no listener found.";
}

// Also used when an entry exists but its list is empty, in either mode.
std::string MessengerInternal::WrongSignatureMessage(const std::string& eventType) {
    return "Broadcasting message " + eventType +
           " but listeners have a different signature than the broadcaster.";
}

}  // namespace Trickfield
