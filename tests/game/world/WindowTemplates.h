#pragma once
// Points the asset root at a folder of its own holding bare window templates
// (a message window with its text, the arrow-level window), so tests can see
// which windows the progression shows and with what text. The previous root
// comes back when it goes.
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class WindowTemplates {
public:
    WindowTemplates() : previous(Resources::root()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bulwark-windows-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        std::filesystem::create_directories(dir + "/UI");
        Write("UI/UIMessage.json", R"({"name": "UIMessage",
            "components": [{"type": "UIMessage", "lb_message": "#lb_message"}],
            "children": [{"name": "lb_message", "components": [{"type": "Text"}]}]})");
        Write("UI/UILock.json", R"({"name": "UILock", "components": [{"type": "UILock"}]})");
        Resources::SetRoot(dir);
    }
    ~WindowTemplates() {
        Resources::SetRoot(previous);
        std::filesystem::remove_all(dir);
    }
    WindowTemplates(const WindowTemplates&) = delete;
    WindowTemplates& operator=(const WindowTemplates&) = delete;

private:
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir + "/" + path) << text; }
    std::string previous;
    std::string dir;
};
