/*
 * Sends each diagnostic line down two independent paths: an echo for people to read and an event
 * for subscribers. Info, Warning and Error all go through Write, while Debug repeats its steps
 * with an extra condition on the echo. Both paths run synchronously on the caller's thread, the
 * echo first.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

void Log::Debug(std::string_view message) {
    if (echo_ && verbose_) {
        Echo(LogLevel::Debug, LogKind::Log, message);
    }
    // Checking first avoids building the strings when nobody listens. Subscribers receive kind
    // Log, the same as for Info.
    if (messageReceived.HasSubscribers()) {
        messageReceived.Raise(std::string(message), std::string(), LogKind::Log);
    }
}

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
        Echo(LogLevelOf(kind), kind, message);
    }
    if (messageReceived.HasSubscribers()) {
        messageReceived.Raise(std::string(message), std::string(stackTrace), kind);
    }
}

void Log::Echo(LogLevel level, LogKind kind, std::string_view message) {
    if (output_) {
        output_(level, message);
        return;
    }
    // The level is consulted because debug lines carry kind Log, which would otherwise print as
    // "info".
    std::cerr << '[' << (level == LogLevel::Debug ? "debug" : LogKindName(kind)) << "] " << message
              << '\n';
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
    return "info";
}

LogLevel LogLevelOf(LogKind kind) {
    switch (kind) {
        case LogKind::Warning:
            return LogLevel::Warning;
        case LogKind::Log:
            return LogLevel::Info;
        case LogKind::Error:
        case LogKind::Assert:
        case LogKind::Exception:
            break;
    }
    // The three failure kinds leave the switch to share this result.
    return LogLevel::Error;
}

}  // namespace engine
