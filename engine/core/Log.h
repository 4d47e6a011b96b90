#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// The kinds of diagnostic message, in the order the engine's log knows them.
enum class LogKind { Error, Assert, Warning, Log, Exception };

// How loudly a line is said where a person may read it (a terminal, the browser's console).
// Debug lines are the game's running commentary: kept for the transcript and the tests, shown
// to a person only when asked for.
enum class LogLevel { Debug, Info, Warning, Error };

// The diagnostic log. Every line goes to the message event, which carries the text, a stack
// trace and the kind, and is echoed (unless muted) to standard error or to the output set with
// SetOutput; debug lines are echoed only while the log is verbose.
class Log {
public:
    using Output = std::function<void(LogLevel, std::string_view)>;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // A line of the running commentary: a message of kind Log that is echoed only when verbose.
    void Debug(std::string_view message);
    void Info(std::string_view message);
    void Warning(std::string_view message);
    void Error(std::string_view message);
    void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

    // When false, lines are not echoed (tests and the simulator keep their output clean); the
    // message event is raised either way.
    void SetEcho(bool echo) { echo_ = echo; }
    // Whether debug lines are echoed too.
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    bool verbose() const { return verbose_; }
    // Where echoed lines go instead of standard error; an empty output restores it.
    void SetOutput(Output output) { output_ = std::move(output); }

    Event<const std::string&, const std::string&, LogKind> messageReceived;

private:
    void Echo(LogLevel level, LogKind kind, std::string_view message);

    bool echo_ = true;
    bool verbose_ = false;
    Output output_;
};

std::string_view LogKindName(LogKind kind);
// The level at which a line of this kind is echoed (debug lines are written as such).
LogLevel LogLevelOf(LogKind kind);

}  // namespace engine
