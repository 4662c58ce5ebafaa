#pragma once
// A place that keeps one text document under a name and replaces it whole:
// the browser's local storage is one. DocumentPrefsBackend keeps the player's
// store in such a place.
#include <optional>
#include <string>

class IDocumentStore {
public:
    virtual ~IDocumentStore() = default;

    // Whether the place can be used at all (a browser may refuse its storage).
    virtual bool Available() const = 0;
    // The document under name; nullopt when there is none (or on failure).
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // Replaces the document under name in one step. False, with `error` set
    // ("full", "unavailable", ...), when it could not; the old text stays.
    virtual bool Write(const std::string& name, const std::string& text, std::string& error) = 0;
    // A short description for messages ("this browser's storage").
    virtual std::string Describe() const = 0;
};
