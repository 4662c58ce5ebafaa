#pragma once
// Sound effects by the names of the Sound table, on the root node.
//
//   SoundManager::Instance()->PlayerSoundName("Coin");          // from the manager
//   SoundManager::Instance()->PlayerSoundName("Hit", monsterNode); // from that node
//
// Nothing plays while the player's sound setting is off (no source is even
// made). A name the table does not know is logged by the table and skipped.
// Each name has one audio source on the manager's node, made the first time
// the name plays and kept for the run: playing a name again restarts it, and
// different names play side by side. The node form plays on the node's own
// source (one is added when it has none).
//
// The names, and when the game plays them, are listed in Config/Sound.
#include "game/core/SingletonMonoBehavior.h"

#include <string>
#include <unordered_map>

class AudioClip;
class AudioSource;
class Node;

class SoundManager : public SingletonMonoBehavior<SoundManager> {
public:
    std::unordered_map<std::string, Ref<AudioSource>> audioSourceDict;

    void PlayerSoundName(const std::string& soundName) { PlayerSoundName(soundName, 1.0f); }
    void PlayerSoundName(const std::string& soundName, float volume);
    void PlayerSoundName(const std::string& soundName, Node* obj) { PlayerSoundName(soundName, obj, 1.0f); }
    void PlayerSoundName(const std::string& soundName, Node* obj, float volume);

    // Sets the source's volume, then plays the clip on it.
    static void PlayerSound(AudioSource* audioSource, AudioClip* audioClip, float volume);
    // Gives the source the clip, turns its play-when-enabled off and plays it from the start.
    static void PlayerSound(AudioSource* audioSource, AudioClip* audioClip);
};
