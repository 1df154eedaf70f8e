/*
 * Holds the byte codes and class names that the writing and the reading side of a save must agree
 * on. The enums are unscoped and one byte wide, so a byte from the stream compares with them
 * directly; their numbers are the stored format and cannot be reordered.
 */
#pragma once
// Record, member and primitive type codes of MS-NRBF, and the names the save classes are
// written under. Shared by NrbfWriter and NrbfReader.
#include <cstdint>
#include <string>

namespace Yorrel::SaveData::Nrbf {

// Codes 18 to 20 name no record, and the reader refuses them as unknown.
enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// PrimitiveArray must stay the highest code: the reader uses it as the upper limit when it checks
// a type byte.
enum BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Code 4 is unused. Null and PrimString have no size in the reader, which refuses them as member
// or element types.
enum PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    PrimString = 18,
};

// The reader takes SingleArray, and SingleOffsetArray when its lower bound is 0.
enum ArrayShape : uint8_t {
    SingleArray = 0,
    JaggedArray = 1,
    RectangularArray = 2,
    SingleOffsetArray = 3
};

// The digit after the backtick is the number of type arguments, so Dictionary`2 takes a key and a
// value type.
inline constexpr const char* kListClass = "System.Collections.Generic.List`1";
inline constexpr const char* kDictionaryClass = "System.Collections.Generic.Dictionary`2";
inline constexpr const char* kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr const char* kPairClass = "System.Collections.Generic.KeyValuePair`2";
inline constexpr const char* kInt32Class = "System.Int32";
inline constexpr const char* kBalloonClass = "Yorrel.SaveData.Entity.Balloon";
inline constexpr const char* kGuestSeatClass = "Yorrel.SaveData.Entity.GuestSeat";
inline constexpr const char* kGuchiClass = "Yorrel.SaveData.Entity.Guchi";
inline constexpr const char* kGuestClass = "Yorrel.SaveData.Entity.Guest";
inline constexpr const char* kPopLevelClass = "Yorrel.Json.Entity.PopLevel";

}  // namespace Yorrel::SaveData::Nrbf
