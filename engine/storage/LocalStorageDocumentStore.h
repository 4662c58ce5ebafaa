#pragma once
// The browser's local storage (window.localStorage) as a document store,
// for the web page's PlayerPrefs (see DocumentPrefsBackend). A write that the
// browser refuses (storage full, storage switched off, a private window)
// says so on the page as well as in the log.
#include "engine/storage/IDocumentStore.h"

class LocalStorageDocumentStore final : public IDocumentStore {
public:
    bool Available() const override;
    std::optional<std::string> Read(const std::string& name) const override;
    bool Write(const std::string& name, const std::string& text, std::string& error) override;
    std::string Describe() const override { return "this browser's storage"; }
};
