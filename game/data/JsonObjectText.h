#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// A JSON object written straight to text, member by member, byte for byte as nlohmann's dump()
// writes the same members: a record saved every second is then never built as a tree first. Keys
// are the records' own member names and need no escaping.
class JsonObjectText {
public:
    JsonObjectText() { text_.reserve(512); }  // the records saved are a few hundred bytes

    JsonObjectText& Int(std::string_view key, int64_t value);
    JsonObjectText& String(std::string_view key, std::string_view value);
    // A value already written as JSON.
    JsonObjectText& Raw(std::string_view key, std::string_view json);
    template <class T>
    JsonObjectText& Array(std::string_view key, const std::vector<T>& values) {
        Key(key);
        text_ += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) text_ += ',';
            text_ += nlohmann::ordered_json(values[i]).dump();
        }
        text_ += ']';
        return *this;
    }

    // The text, moved out: the writer is spent.
    std::string Finish();

private:
    void Key(std::string_view key);

    std::string text_ = "{";
};
