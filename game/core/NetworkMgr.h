#pragma once

#include <string>

#include "game/core/SingletonComponent.h"

// A network service stub the game carries: one address and a post that sends nothing.
class NetworkMgr : public SingletonComponent<NetworkMgr> {
public:
    static constexpr const char* kTypeName = "NetworkMgr";

    const std::string& CurrentUri() const { return currentUri_; }
    void CurrentUri(std::string uri) { currentUri_ = std::move(uri); }
    void Post() {}

private:
    std::string currentUri_;
};
