/*
 * Looks a sound name up in the Sound table, picks or adds an audio source, and plays the record's
 * clip on it. Both named forms end in the static PlayerSound pair, where the volume is set before
 * the clip starts.
 */
#include "game/services/SoundManager.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/audio/AudioSource.h"
#include "game/config/ConfigManager.h"
#include "game/config/Sound.h"
#include "game/core/SystemManager.h"

REGISTER_COMPONENT(SoundManager);

namespace {
// The table's record for the name, or nullptr (the table logs the miss).
const SoundInfo* Lookup(const std::string& soundName) {
    // Tested before the table, so an unknown name is not logged while sound is off.
    if (!SystemManager::Instance()->Sound()) return nullptr;
    Sound* table = ConfigManager::GetConfig<Sound>();
    return table ? table->GetConfigInfoByKey(soundName) : nullptr;
}
} // namespace

void SoundManager::PlayerSoundName(const std::string& soundName, float volume) {
    const SoundInfo* info = Lookup(soundName);
    if (!info) return;
    // Reached only after a successful lookup, so unknown names leave no entry; a new entry starts
    // empty and is filled below.
    Ref<AudioSource>& source = audioSourceDict[soundName];
    if (!source) source = node->AddComponent<AudioSource>();
    PlayerSound(source.get(), info->SoundAudioClip.get(), volume);
}

void SoundManager::PlayerSoundName(const std::string& soundName, Node* obj, float volume) {
    if (!obj) return;
    const SoundInfo* info = Lookup(soundName);
    if (!info) return;
    // The node's first source serves every name, so a second sound on the same node takes over
    // from the first.
    AudioSource* source = obj->GetComponent<AudioSource>();
    if (!source) source = obj->AddComponent<AudioSource>();
    PlayerSound(source, info->SoundAudioClip.get(), volume);
}

void SoundManager::PlayerSound(AudioSource* audioSource, AudioClip* audioClip, float volume) {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    PlayerSound(audioSource, audioClip);
}

void SoundManager::PlayerSound(AudioSource* audioSource, AudioClip* audioClip) {
    if (!audioSource) return;
    audioSource->clip = audioClip;
    // Otherwise enabling the node again later could replay the clip by itself.
    audioSource->playOnAwake = false;
    audioSource->Play();
}
