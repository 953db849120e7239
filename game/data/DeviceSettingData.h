#pragma once

// Declared device settings the game never fills or saves.
struct DeviceSettingData {
    bool EnableVibration = false;
    float GlobalVolume = 0;
    bool AgreePrivacypolicy = false;
};
