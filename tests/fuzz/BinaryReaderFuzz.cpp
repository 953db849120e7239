// Fuzzes FastBinnayReader: the input's first byte says how many of the next bytes pick the kinds of
// value to read (cycled); the rest is the stream. Bad data may only throw, and every value that does
// read must write and read back to itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "game/util/FastBinnayReader.h"
#include "game/util/FastBinnayWriter.h"

namespace {

template <class T, class Read>
void CheckRoundTrip(const T& value, Read read) {
    std::ostringstream out;
    FastBinnayWriter writer;
    writer.Init(out);
    writer.Write(value);
    writer.Flush();
    std::istringstream in(out.str());
    FastBinnayReader reader;
    reader.Init(in);
    if (read(reader) != value || reader.position() != static_cast<int64_t>(out.str().size())) __builtin_trap();
}

// Reads one value of the given kind; false once the data has ended or turned bad.
bool ReadOne(FastBinnayReader& reader, uint8_t kind) {
    try {
        switch (kind % 6) {
            case 0: CheckRoundTrip(reader.ReadInt32(), [](FastBinnayReader& r) { return r.ReadInt32(); }); break;
            case 1: CheckRoundTrip(reader.ReadUInt32(), [](FastBinnayReader& r) { return r.ReadUInt32(); }); break;
            case 2: CheckRoundTrip(reader.ReadInt64(), [](FastBinnayReader& r) { return r.ReadInt64(); }); break;
            case 3: CheckRoundTrip(reader.ReadUInt64(), [](FastBinnayReader& r) { return r.ReadUInt64(); }); break;
            case 4: CheckRoundTrip(int32_t{reader.ReadBoolean()}, [](FastBinnayReader& r) { return int32_t{r.ReadBoolean()}; }); break;
            default: {
                const std::string text = reader.ReadString();
                CheckRoundTrip(std::string_view(text), [](FastBinnayReader& r) { return r.ReadString(); });
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t kinds = std::min<size_t>(data[0] % 8 + 1, size - 1);
    if (kinds == 0) return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1 + kinds), size - 1 - kinds));
    FastBinnayReader reader;
    reader.Init(in);
    // Every successful read consumes at least one byte, so this ends with the data.
    for (size_t i = 0; ReadOne(reader, data[1 + i % kinds]); ++i) {
    }
    return 0;
}
