#pragma once

#include <string>

#include "game/core/SingletonComponent.h"

namespace FrameWork {

// The first step of start-up: it may bring the content on the device up to date from a patch
// server, and it always ends by raising EID_PatchMgrOver, on which start-up goes on. Without
// GameMgr.PatchMode it reports the end at once.
class PatchMgr : public SingletonComponent<PatchMgr> {
public:
    static constexpr const char* kTypeName = "PatchMgr";

    enum class EnumPatchMode { Null = 0, ReleaseList = 1, Release = 2, ReleaseOver = 3, PatchList = 4, Patching = 5, PatchOver = 6 };

    EnumPatchMode patchMode = EnumPatchMode::Null;
    std::string m_strZoneType;

    void Init() override;
    static std::string m_strOsType() { return "0"; }
};

}  // namespace FrameWork
