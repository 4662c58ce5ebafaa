#pragma once
// Logging of the game's plain classes. The info level is switched off: Log()
// drops its message without formatting it. Warnings and errors go to the
// engine log as "[" + class name + "]:" + message, or, with a node name,
// "[" + class name + "],[" + node name + "]:" + message.
#include <string>
#include <string_view>

class LogClass {
public:
    virtual ~LogClass() = default;

    // Three-part form (components).
    static std::string LogMessage(std::string_view message, std::string_view className, std::string_view transformName);
    // Two-part form (managers and plain classes).
    static std::string LogMessage(std::string_view message, std::string_view className);

    static void Log(std::string_view, std::string_view, std::string_view) {}
    static void WarnLog(std::string_view message, std::string_view className, std::string_view transformName);
    static void ErrLog(std::string_view message, std::string_view className, std::string_view transformName);
    static void Log(std::string_view, std::string_view) {}
    static void WarnLog(std::string_view message, std::string_view className);
    static void ErrLog(std::string_view message, std::string_view className);

    void Log(std::string_view) const {}
    void WarnLog(std::string_view message) const;
    void ErrLog(std::string_view message) const;

    // The class name printed: logName, or the full type name when empty.
    std::string LogName() const;

protected:
    std::string logName;
};
