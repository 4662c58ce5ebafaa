#pragma once
// The window manager (stand-in until the windows land): remembers which
// windows exist and which are shown, by type.
#include "game/core/SingletonMonoBehavior.h"
#include "game/core/TypeName.h"

#include <algorithm>
#include <string>
#include <vector>

class UI : public SingletonMonoBehavior<UI> {
public:
    template <typename T> void CreateForm() { Add(created, Name<T>()); }
    template <typename T> void ShowForm() {
        CreateForm<T>();
        Add(shown, Name<T>());
    }
    template <typename T> void CloseForm() {
        shown.erase(std::remove(shown.begin(), shown.end(), Name<T>()), shown.end());
    }
    template <typename T> bool IsShown() const { return std::find(shown.begin(), shown.end(), Name<T>()) != shown.end(); }

    std::vector<std::string> created;
    std::vector<std::string> shown;

private:
    template <typename T> static std::string Name() { return SimpleTypeName(typeid(T)); }
    static void Add(std::vector<std::string>& list, const std::string& name) {
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
};
