#pragma once
// The windows the start-up flow creates and shows (stand-ins until the
// windows land; each becomes its own class then).
class UILoading {};
class UIMessage {};
class UIPlay {};
class UIEffect {};
class UIHeroInfo {};
class UILock {};
class UIFlyReward {};
class UIOffline2 {};
class UIStore {};
class UIFlyGoldGif {};
