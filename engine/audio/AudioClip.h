#pragma once

#include <filesystem>
#include <string>

namespace eng {

// A sound as the game addresses it: the asset key, the file it came from and how long one pass
// lasts. Made by AudioBackend::LoadClip; the backend keeps the decoded samples.
class AudioClip {
public:
    AudioClip(std::string key, std::filesystem::path file, double length)
        : key_(std::move(key)), file_(std::move(file)), length_(length) {}

    const std::string& key() const { return key_; }
    const std::filesystem::path& file() const { return file_; }
    double length() const { return length_; }  // seconds

private:
    std::string key_;
    std::filesystem::path file_;
    double length_;
};

}  // namespace eng
