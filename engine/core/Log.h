#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// The kinds of diagnostic message, in the order the engine's log knows them.
enum class LogKind { Error, Assert, Warning, Log, Exception };

// The diagnostic log. Every line goes to standard error (unless muted) and to the message event,
// which carries the text, a stack trace and the kind.
class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view message);
    void Warning(std::string_view message);
    void Error(std::string_view message);
    void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

    // When false, lines are not echoed to standard error (tests and the simulator keep their
    // output clean); the message event is raised either way.
    void SetEcho(bool echo) { echo_ = echo; }

    Event<const std::string&, const std::string&, LogKind> messageReceived;

private:
    bool echo_ = true;
};

std::string_view LogKindName(LogKind kind);

}  // namespace engine
