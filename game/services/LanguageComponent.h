#pragma once
// On a text node of a template: shows the English text of `key` from the
// LanguageConfig table each time the node is enabled (a missing key shows
// the key itself, after the table's error).
//
// A node may carry a plain text and a rich text widget; both are set. The
// engine has one text widget, so the plain text is the node's first Text and
// the rich text its second one, when there is a second.
#include "game/core/BaseMonBehaviour.h"

#include <string>

class Text;

class LanguageComponent : public BaseMonBehaviour {
public:
    std::string key;
    Ref<Text> text1; // the plain text, found on the node
    Ref<Text> text2; // the rich text, found on the node

    void OnEnable() override;
    // Finds the node's text widgets and sets the text of `key` on each.
    void SetContext();
};
