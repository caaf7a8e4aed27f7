/*
 * Applies both volumes before saving, so they take effect even when writing the file fails; no
 * path counts as success.
 */
#include "platform/app/devices.h"

namespace engine {

bool Devices::applyPlayerSettings(std::string& error) {
  audio().setGroupVolume(AudioGroup::Music, playerSettings_.musicVolume);
  audio().setGroupVolume(AudioGroup::Effects, playerSettings_.effectsVolume);
  return playerSettingsPath_.empty() || savePlayerSettings(playerSettings_, playerSettingsPath_, error);
}

}  // namespace engine
