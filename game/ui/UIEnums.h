#pragma once

namespace FrameWork {

struct Constants {
    // Depth step given to each newly opened page.
    static constexpr int UIDepthAdd = 10;
    // Page ids lie in 1 .. MaxUIPageID - 1.
    static constexpr int MaxUIPageID = 1000;
};

// How a page is driven; only CSharpMode pages open.
enum class EUIMode { CSharpMode = 1, LuaMode = 2 };

// What a page does to the pages beneath it once it has loaded (see UIMgr::OpenSuccess).
enum class EUIWindowType { Null = 0, Full = 1, Popup = 2, Tips = 3, Other = 4, Max = 5 };

enum class EUIMaskType { None = 0, Mask = 1, NoEffect = 2 };

// Declared for the page table's vocabulary; no page uses a top bar or returns an error code.
enum class EUITopBarType { Null = 0, TypeGold = 1, TypeGoldCoin = 2, Max = 3 };
enum class EUIPageError { NO_ERROR = 0, UILogic_NO_REGISTERED = 1, UILogic_CREATE_FAILED = 2, UILogic_HAVE_NOT_OPENED = 3 };

}  // namespace FrameWork
