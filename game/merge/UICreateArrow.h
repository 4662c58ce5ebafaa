#pragma once
// A small panel for the base's free creation stock: the refill bar (shown
// while the stock is below 10), the stock "{0}/{1}", and the gold price of a
// bought creation (shown while the stock is empty). It shows the base it is
// bound to; unbound it does nothing. The merge board shows the same itself,
// so nothing in the game binds one.
#include "game/ui/DataMonBehaviour.h"

class ClientInfo;
class Image;
class Text;

class UICreateArrow : public DataMonBehaviour<ClientInfo> {
public:
    Ref<Node> progressParent;
    Ref<Image> progress;
    Ref<Text> lb_count;
    Ref<Text> lb_gold;

    void Awake() override;
    void Update() override;
    // Refreshes the price.
    void InitData() override;

private:
    void ShowCost();
};
