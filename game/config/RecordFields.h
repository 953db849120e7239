#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/StringHash.h"

namespace FrameWork {

// An integer cell: optional sign and blanks around the digits; anything else (empty, "1.5",
// letters, out of range) reads as 0.
int32_t ParseRecordInt(std::string_view cell);

// The columns of a config record: column name -> member. C++ cannot list a class's properties,
// so each record type declares its own, once:
//
//   static const RecordFields<SkillInfo>& Fields() {
//       static const RecordFields<SkillInfo> f{{"Id", &SkillInfo::Id}, {"Name", &SkillInfo::Name}};
//       return f;
//   }
template <class T>
class RecordFields {
public:
    using Member = std::variant<int32_t T::*, std::string T::*>;
    struct Field {
        std::string_view column;
        Member member;
    };

    // A column declared twice is a mistake in the record type, not in the data.
    RecordFields(std::initializer_list<Field> fields) {
        for (const Field& f : fields)
            if (!members_.try_emplace(std::string(f.column), f.member).second)
                throw std::logic_error("RecordFields: column '" + std::string(f.column) + "' is declared twice");
    }

    // Sets the member of column from the cell; throws std::out_of_range when no member has that name.
    void Set(T& record, std::string_view column, const std::string& cell) const {
        auto it = members_.find(column);
        if (it == members_.end())
            throw std::out_of_range("DicToObject: the record has no field for column '" + std::string(column) + "'");
        std::visit(Assign{record, cell}, it->second);
    }

private:
    struct Assign {
        T& record;
        const std::string& cell;
        void operator()(int32_t T::*m) const { record.*m = ParseRecordInt(cell); }
        void operator()(std::string T::*m) const { record.*m = cell; }
    };

    eng::StringMap<Member> members_;
};

}  // namespace FrameWork
