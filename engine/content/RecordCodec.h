#pragma once

#include <string>
#include <typeindex>

namespace engine {

class LoadContext;
class ValueReader;
class ValueWriter;

// Reads and writes described plain records: as a value ({fields}) or behind an interface
// ({"type": "Name", fields}).
class RecordCodec {
 public:
  static void Read(std::type_index type, void* self, const ValueReader& value, LoadContext& ctx);
  static void Write(std::type_index type, const void* self, ValueWriter& out);
  // A new record of the type the value names, seen as `base`; null after reporting why.
  static void* ReadPolymorphic(std::type_index base, const ValueReader& value, LoadContext& ctx);
  // `self` points at the record's most derived object, whose class is `dynamicType`.
  static void WritePolymorphic(std::type_index dynamicType, const void* self, ValueWriter& out);
};

}  // namespace engine
