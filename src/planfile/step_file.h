#pragma once
// A reader of STEP exchange files (ISO 10303-21, the text form of building
// models): the header's schema, then an index of the DATA section's entity
// instances, each read into values only when asked for.
//
//   const platform::Outcome<step::File> f = step::File::Parse(bytes);
//   const step::Entity* e = f->Find(134);      // #134= IFCSPACE(...)
//   step::Values args; QString why;
//   if (e && f->Arguments(*e, &args, &why)) ...
//
// The file is untrusted: every reference is looked up (a missing one is
// nullptr), a list nests at most MaxDepth deep, strings are decoded from
// the file's escapes (\X2\...\X0\, \X\hh, \S\c, '') and a fault is told
// with the file's line number (LineOf).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

#include "platform/outcome.h"

namespace floorplan::step {

struct Value {
    enum class Kind : std::uint8_t { Null, Derived, Number, Text, Enum, Ref, List, Typed, Binary };
    Kind kind = Kind::Null;
    double number = 0;        // Number
    std::int64_t ref = 0;     // Ref: the id after '#'
    QString text;             // Text (decoded), Enum (the label without dots), Typed (the type's name)
    std::vector<Value> items; // List; Typed: its one value

    bool isNull() const { return kind == Kind::Null || kind == Kind::Derived; }
    // A number, or a typed number (IFCLENGTHMEASURE(2.5)); false otherwise.
    bool asNumber(double* v) const;
};
using Values = std::vector<Value>;

struct Entity {
    std::int64_t id = 0;
    std::uint32_t typeAt = 0, typeLength = 0;  // the type's name in the file (0 length: a complex instance)
    std::uint64_t argsAt = 0, argsEnd = 0;     // inside the outer parentheses
};

class File {
public:
    static constexpr int MaxDepth = 32;

    // The bytes of a whole exchange file; fails with the line of the first
    // fault of its structure.
    static platform::Outcome<File> Parse(QByteArray bytes);

    // FILE_SCHEMA's first name, upper case ("IFC2X3", "IFC4").
    const QString& Schema() const { return schema_; }
    const std::vector<Entity>& Entities() const { return entities_; }
    const Entity* Find(std::int64_t id) const;
    // Whether e's type is `upperName` (an upper-case name, IFCSPACE).
    bool Is(const Entity& e, const char* upperName) const;
    QString TypeName(const Entity& e) const;
    // e's arguments; false with *why (naming the line) when they cannot be read.
    bool Arguments(const Entity& e, Values* out, QString* why) const;
    // The line (from 1) of a byte offset (the lines' starts are found once,
    // at the first call: a File is read from one thread).
    int LineOf(std::uint64_t offset) const;
    int LineOf(const Entity& e) const { return LineOf(e.typeAt); }

private:
    QByteArray bytes_;
    QString schema_;
    mutable std::vector<std::uint64_t> lineEnds_;  // offsets of '\n', found at the first LineOf
    mutable bool linesFound_ = false;
    std::vector<Entity> entities_;  // by id
};

// A string's escapes decoded (the bytes between its quotes).
QString DecodeString(const char* begin, const char* end);

} // namespace floorplan::step
