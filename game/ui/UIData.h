#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UIEnums.h"

namespace FrameWork {

class UIBase;

// The record of one opened page, made from its "UISettings" row. The manager's open-page list and
// the page itself share it (pages hold it by shared_ptr), and the load events carry it.
class UIData {
public:
    // Reads the row keyed pageID; a missing row warns "dic == null" and leaves the defaults (mode 0,
    // so the page does not open).
    UIData(int pageID, int depth);

    int m_page = 0;
    eng::Handle<UIBase> m_ui;
    int m_id = 0;
    int m_UIDepth = 0;
    EUIMaskType m_UIMaskType = EUIMaskType::None;
    eng::Handle<eng::GameObject> m_UIPageObject;
    std::string m_uiName;
    EUIMode m_uiMode{};  // 0 until a row says otherwise
    EUIWindowType m_uiWindowType = EUIWindowType::Null;
    std::string m_strUIScriptName;
    std::vector<std::string> m_UIAssetsName;

    void Dispose();
};

}  // namespace FrameWork
