/*
 * Sends each message to standard error while echo is on, and to the message event while it has
 * subscribers. The three shorthand methods only pick a kind and go through Write, with an empty
 * stack trace.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

void Log::Info(std::string_view message) {
    Write(LogKind::Log, message);
}

void Log::Warning(std::string_view message) {
    Write(LogKind::Warning, message);
}

void Log::Error(std::string_view message) {
    Write(LogKind::Error, message);
}

void Log::Write(LogKind kind, std::string_view message, std::string_view stackTrace) {
    if (echo_) {
        std::cerr << '[' << LogKindName(kind) << "] " << message << '\n';
    }
    // The strings are copied only when someone is listening.
    if (messageReceived.HasSubscribers()) {
        messageReceived.Raise(std::string(message), std::string(stackTrace), kind);
    }
}

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Log:
            return "info";
        case LogKind::Exception:
            return "exception";
    }
    // Reached only if `kind` holds a value that is not one of the enumerators.
    return "info";
}

}  // namespace engine
