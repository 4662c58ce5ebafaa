#pragma once
// The engine log. Messages go to a sink: stderr by default ("Warning: " and
// "Error: " in front of warnings and errors); tests install their own to
// capture what was logged. Used from the main thread only, like the rest of
// the engine; a message costs one sink call and nothing is buffered.
//
// The default sink does not repeat itself: a message logged again (an error
// that recurs every frame) is counted, and printed again only at the 10th,
// 100th, 1000th… time with its count, so a broken file cannot flood the log.
// Installed sinks see every message.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Replaces the sink; an empty sink restores the default (stderr).
    static void SetSink(Sink sink);
    static void ResetSink() { SetSink({}); }
};

// Decides which messages the default sink prints: the first of each kind,
// then the repeats at counts that are powers of ten, with the count.
class LogRepeatFilter {
public:
    // True when the message is to be printed; `text` is what to print.
    bool Admit(LogType type, std::string_view message, std::string& text);
    void Clear() { counts_.clear(); }

private:
    static constexpr size_t kMaxKinds = 1024; // forgotten all at once past this
    std::unordered_map<std::string, std::uint64_t> counts_;
};

// Captures every message logged while it lives (tests).
class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(LogType type) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Debug::Sink previous_; // restored when the capture ends, so captures nest
};
