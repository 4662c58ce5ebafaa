/*
 * Builds the tagged log lines and passes them to the engine log. The member WarnLog and ErrLog
 * look up the class name with LogName and forward to the static two-part forms. Those format
 * through LogMessage, so the layout of a line is decided there alone.
 */
#include "game/core/LogClass.h"

#include "engine/core/Log.h"
#include "game/core/TypeName.h"

std::string LogClass::LogMessage(std::string_view message, std::string_view className, std::string_view transformName) {
    std::string s;
    // The 6 counts the fixed characters, "[" (1), "],[" (3) and "]:" (2), so the appends below fit
    // without reallocating.
    s.reserve(message.size() + className.size() + transformName.size() + 6);
    s += '[';
    s += className;
    s += "],[";
    s += transformName;
    s += "]:";
    s += message;
    return s;
}

std::string LogClass::LogMessage(std::string_view message, std::string_view className) {
    std::string s;
    // Here the fixed characters are "[" and "]:", 3 in all.
    s.reserve(message.size() + className.size() + 3);
    s += '[';
    s += className;
    s += "]:";
    s += message;
    return s;
}

void LogClass::WarnLog(std::string_view message, std::string_view className, std::string_view transformName) {
    Debug::LogWarning(LogMessage(message, className, transformName));
}
void LogClass::ErrLog(std::string_view message, std::string_view className, std::string_view transformName) {
    Debug::LogError(LogMessage(message, className, transformName));
}
void LogClass::WarnLog(std::string_view message, std::string_view className) {
    Debug::LogWarning(LogMessage(message, className));
}
void LogClass::ErrLog(std::string_view message, std::string_view className) {
    Debug::LogError(LogMessage(message, className));
}

// The class has virtual functions, so typeid(*this) gives the dynamic type and a derived class
// logs under its own name without setting `logName`.
std::string LogClass::LogName() const { return logName.empty() ? FullTypeName(typeid(*this)) : logName; }
void LogClass::WarnLog(std::string_view message) const { WarnLog(message, LogName()); }
void LogClass::ErrLog(std::string_view message) const { ErrLog(message, LogName()); }
