#pragma once

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollList.h"
#include "game/data/DataMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "tests/game/ui/screens/SkillsBed.h"

namespace FrameWork {

// The skills bed (nothing earns gold by itself) with what the shop and boost pages' tests share:
// a diamond total to set, boosts to start with a given time left, and pages opened and pressed
// through the normal input path.
class ShopBoostsBed : public SkillsBed {
public:
    ShopBoostsBed() : SkillsBed("1000") {}

    int Diamonds() { return data().GetTotalDiamondInt(); }
    void SetDiamonds(int n) { data().AddFreeDiamond(n - Diamonds()); }
    int64_t Now() { return engine().clock().SecondsNow(); }
    // A running boost of that ADMultipleItem row, of length total, with left seconds still to run.
    void StartBoost(int32_t id, int32_t total, int32_t left, int32_t multiple = 2) {
        ShopItemInfo boost;
        boost.itemID = id;
        boost.COUNTDOWN_TIME = total;
        boost.itemActiveTime = Now() - (total - left);
        boost.atkMultiple = multiple;
        data().GetShopData().saveShopItemInfo(id, boost);
        data().ShopItemUpdate();
    }

    // Opens the page and lets its template arrive and its pop-in end; throws when it does not open.
    template <class Page>
    Page& Open(int pageID) {
        UIMgr::Instance().Open(pageID);
        RunFor(0.5);
        std::shared_ptr<UIData> open = UIMgr::Instance().GetPage(pageID);
        auto* page = open ? dynamic_cast<Page*>(open->m_ui.get()) : nullptr;
        if (!page || !page->presenter()) throw std::runtime_error("page " + std::to_string(pageID) + " did not open");
        return *page;
    }
    // The element below the page root, or below the cell of item N of the page's "BgImg/Scroll View".
    static eng::Transform& At(UIBase& page, const std::string& path) {
        eng::Transform* t = page.m_PageRoot->transform().Find(path);
        if (!t) throw std::runtime_error("no element " + path);
        return *t;
    }
    static eng::Transform& InCell(UIBase& page, int item, const std::string& path) {
        eng::GameObject* cell = At(page, "BgImg/Scroll View").gameObject().GetComponent<eng::ScrollList>()->CellForItem(item);
        eng::Transform* t = cell ? cell->transform().Find(path) : nullptr;
        if (!t) throw std::runtime_error("no element " + path + " in item " + std::to_string(item));
        return *t;
    }
    template <class T>
    static T& Part(eng::Transform& element) {
        T* part = element.gameObject().GetComponent<T>();
        if (!part) throw std::runtime_error("element " + element.gameObject().name() + " lacks the component");
        return *part;
    }
};

}  // namespace FrameWork
