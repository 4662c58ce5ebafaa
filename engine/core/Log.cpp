/*
 * Routes each message through Emit to the installed sink, or to stderr when none is set. The
 * stderr path first asks a repeat filter whether to print and with what text. A capture swaps in
 * its own sink and puts the previous one back on destruction, so nested captures must end in
 * reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace {

// The installed sink; empty means the default one (stderr).
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Warning:
        return "Warning: ";
    case LogType::Error:
        return "Error: ";
    case LogType::Log:
        break;
    }
    return "";
}

void WriteToStderr(LogType type, std::string_view message) {
    static LogRepeatFilter filter;
    static std::string text;
    if (!filter.Admit(type, message, text)) return;
    // One locked sequence so a line is never split by another writer.
    flockfile(stderr);
    std::fputs(Prefix(type), stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

void Emit(LogType type, std::string_view message) {
    const Debug::Sink& sink = CurrentSink();
    if (sink) {
        sink(type, message);
    } else {
        WriteToStderr(type, message);
    }
}

} // namespace

bool LogRepeatFilter::Admit(LogType type, std::string_view message, std::string& text) {
    // Clearing before the lookup bounds the map at kMaxKinds keys. Counts start over, so a message
    // seen before prints again as a first.
    if (counts_.size() >= kMaxKinds) counts_.clear();
    std::string key;
    key.reserve(message.size() + 1);
    // The type digit gives the same text separate counts as a warning and as an error.
    key.push_back(static_cast<char>('0' + static_cast<int>(type)));
    key.append(message);
    const std::uint64_t count = ++counts_[key];
    if (count == 1) {
        text.assign(message);
        return true;
    }
    // Finds the first power of ten, from 10 up, that reaches count: 57 stops at 100 and stays
    // silent, 100 matches and prints. The division guard keeps power from overflowing.
    std::uint64_t power = 10;
    while (power < count && power <= UINT64_MAX / 10) power *= 10;
    if (power != count) return false;
    text.assign(message);
    text += " (repeated " + std::to_string(count) + " times)";
    return true;
}

void Debug::Log(std::string_view message) {
    Emit(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Emit(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Emit(LogType::Error, message);
}

void Debug::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

// The old sink is copied before SetSink replaces it. The lambda holds this, so the capture must
// stay at one address.
LogCapture::LogCapture() : previous_(CurrentSink()) {
    Debug::SetSink([this](LogType type, std::string_view text) {
        entries_.push_back({type, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Debug::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Entry& e : entries_) {
        if (e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogType type) const {
    size_t n = 0;
    for (const Entry& e : entries_) {
        if (e.type == type) ++n;
    }
    return n;
}
